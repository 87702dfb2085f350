/*
 * Turns screen codes into UTF-8 through two tables, one for the codes below the blank and one from
 * 127 up; the codes between them are ASCII and stand for themselves. without_controls copies text
 * and passes its control bytes to append_utf8. upper_half_glyph searches the second table the
 * other way, from character to code.
 */
#include "platform/code_page.h"

namespace kro {
namespace {

constexpr std::u16string_view below_blank = u" ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼";
constexpr std::u16string_view above_tilde =
    u"⌂"
    u"ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒ"
    u"áíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐"
    u"└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"
    u"αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00a0";
constexpr std::uint8_t first_above_tilde = 127;
// Together with ASCII the tables must cover all 256 codes, or append_utf8 could index past their
// ends.
static_assert(below_blank.size() == ' ' && first_above_tilde + above_tilde.size() == 256);

char continuation(unsigned bits) {
    return static_cast<char>(0x80 | (bits & 0x3F));
}

}  // namespace

void append_utf8(std::string& out, std::uint8_t glyph) {
    unsigned code = glyph;
    if (glyph < below_blank.size()) code = below_blank[glyph];
    if (glyph >= first_above_tilde) code = above_tilde[glyph - first_above_tilde];

    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        // For é, 0xE9, this gives 0xC0 | 3 = 0xC3 and then 0x80 | 0x29 = 0xA9.
        out += {static_cast<char>(0xC0 | code >> 6), continuation(code)};
    } else {
        out += {static_cast<char>(0xE0 | code >> 12), continuation(code >> 6), continuation(code)};
    }
}

// Codes 0x80 to 0x9F steer a terminal too, alone or as UTF-8 spells them, after 0xC2.
std::string without_controls(std::string_view text) {
    std::string out;
    bool within_character = false;
    for (const char c : text) {
        const auto byte = static_cast<std::uint8_t>(c);
        const bool control = (byte < ' ' && c != '\n') || byte == first_above_tilde ||
                             (byte >= 0x80 && byte < 0xA0 && !within_character);
        control ? append_utf8(out, byte) : out.push_back(c);
        // Ä is 0xC3 0x84: the 0xC3 sets this flag, so the 0x84 is kept and not taken for a control
        // code.
        within_character = !control && byte >= 0x80 && byte != 0xC2;
    }
    return out;
}

std::optional<std::uint8_t> upper_half_glyph(char32_t code) {
    // Starting at 1 skips the picture of 127, so Ç at index 1 gives 128, the lowest answer. The
    // cast drops high bits, hence the range check below.
    const std::size_t at = above_tilde.find(static_cast<char16_t>(code), 1);
    if (code > 0xFFFF || at == std::u16string_view::npos) return std::nullopt;
    return static_cast<std::uint8_t>(first_above_tilde + at);
}

}  // namespace kro
