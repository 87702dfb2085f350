// The open subsite file, its index, and every change that zibble makes to its chain.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "project/subsites.h"

namespace kro::zibble {

// A file of the project directory, as zibble spells it.
std::string project_path(std::string_view file_name);
std::string subsite_path();

// Removes what an interrupted creation leaves: a file that ends before its first subsite.
void discard_unfinished_subsite_file();

// "Unable to read <path> file", the message of most read failures.
std::string unreadable_file();

struct SUBSITE_IDX {
    std::string name;
    std::string description;
    std::int32_t position = 0;
};
using SubsiteIndex = std::vector<SUBSITE_IDX>;

// The first entry of that name, from an entry on.
std::optional<int> find_entry(const SubsiteIndex& index, std::string_view name, int from = 0);
bool name_exists(const SubsiteIndex& index, std::string_view name);

struct NewSubsite {
    std::string name;
    std::string description{};
    std::vector<SUBSITE_VTX> vertices{};
};

// The message for a name that does not begin with a letter, or nothing.
std::string first_letter_complaint(const std::string& name);

// Fatal for a name that a subsite header cannot hold whole.
void check_name_fits(std::string_view name);

// Each option has its own words for what can go wrong.
struct OpenFailures {
    std::string open = "Unable to open entity file";
    std::string start = "Unable to initiale entity file";
    std::string general_header = "Error in reading general header";
};
OpenFailures failures_naming_the_file();

struct LinkFailures {
    const char* read;
    const char* subsite_header;
    const char* general_header;
};
constexpr LinkFailures unlink_failures{"Error reading file", "Unable to write file",
                                       "Unable to write file"};

struct AddFailures {
    const char* header;
    const char* vertex;
    LinkFailures link;
};

// What an unlinked header keeps in its type word.
enum class Removal : std::uint16_t { unmarked = 0, deleted = 99, replaced = 0xFFFF };

// A change writes its new records first, then one link, then the count. Wherever it stops, every
// subsite that it did not mean to remove is still within the count and on the chain.
class SubsiteFile {
public:
    struct Create {};

    // The index is empty until it is loaded.
    explicit SubsiteFile(const OpenFailures& failures = {});

    // Never over an existing file. The new one is removed again unless it gets a subsite.
    explicit SubsiteFile(Create);
    ~SubsiteFile();

    Database& db() { return db_; }
    const SUBSITE_GHDR& general() const { return general_; }
    const SubsiteIndex& index() const { return index_; }
    int count() const { return general_.count; }

    // The first says so on the screen.
    void load_subsite_idx();
    void reload_subsite_idx(const std::string& failure = unreadable_file());

    SUBSITE_HDR header(int entry, const std::string& failure = unreadable_file());

    void add_first(const NewSubsite& subsite, const AddFailures& failures);
    void add_last(const NewSubsite& subsite, const AddFailures& failures);
    void unlink(int entry, Removal removal, const LinkFailures& failures);

    // Every other subsite of that entry's name: an interrupted replacement leaves more than one.
    void unlink_namesakes(int kept, Removal removal, const LinkFailures& failures);

    // Stores the name and description of an entry, and the description of the whole site.
    void describe(int entry, const SUBSITE_IDX& texts, const Text<82>& site_description);

    void close() { db_close(db_); }

private:
    void add(int entry, const NewSubsite& subsite, const AddFailures& failures);
    std::int32_t write_subsite(const NewSubsite& subsite, std::int32_t next,
                               const AddFailures& failures);
    void link(int entry, std::int32_t target, int new_count, const LinkFailures& failures);
    std::int32_t position_of(int entry) const;

    Database db_;
    SUBSITE_GHDR general_;
    SubsiteIndex index_;
    VERSION_STAMP run_stamp_;  // for every header written in this run
    bool created_ = false;
};

}  // namespace kro::zibble
