/*
 * Shows the current subsite on the screen and prints one subsite or all of them. The name in the
 * header decides the form: the total site appears as its grid definition, any other subsite as the
 * chain of its vertices. Screen and paper have separate routines for both forms, but they read the
 * same records through the same SubsiteFile. print_menu joins the two by giving run_print_menu the
 * drawing routine and the reports as callbacks.
 */
#include "programs/zibble/subsite_views.h"

#include "platform/text.h"
#include "programs/zibble/grid_site.h"
#include "programs/zibble/screens.h"

namespace kro::zibble {
namespace {

constexpr int prompt_row = list_area.bottom;

void list_grid_site(const GridDefinition& grid) {
    put_plain(7, 5, " Grid base point (x,y):");
    put_plain(8, 5, format(" %f     %f", grid.base_x, grid.base_y));
    put_plain(10, 5, " Upper right hand corner (x,y):");
    put_plain(11, 5, format(" %f     %f", grid.corner_x, grid.corner_y));
    put_plain(13, 5, format(" X grid size: %f ", grid.cell_m));
    put_plain(14, 5, format(" Y grid size: %f ", grid.cell_n));
    put_plain(16, 5, " Rotation angle (degrees): ");
    put_plain(17, 5, format(" %f ", rotation_in_degrees(grid)));
    prompt_to_go_on(prompt_row, 3, any_key_text);
}

void list_vertices(SubsiteFile& file, const SUBSITE_HDR& header) {
    constexpr int first_row = 8;
    put_plain(6, 3, "Subsite coordinates (x,y):");
    int row = first_row;
    // The vertices are read one by one as they are shown, so leaving the list early also ends the
    // reading.
    for (Chain<SUBSITE_VTX> chain(file.db(), header.first_vertex, unreadable_file());
         auto vertex = chain.next();) {
        put_plain(row++, 3, format("%20.4f     %20.4f", vertex->x, vertex->y));
        // A page is full when row reaches prompt_row. The last vertex, whose next is 0, goes on to
        // the closing prompt instead, so a list that exactly fills its page is not followed by an
        // empty one.
        if (row < prompt_row || vertex->next == 0) continue;
        if (!prompt_to_go_on(prompt_row, 3, " Press any key for more vertices ")) return;
        // Row 7 is the first one cleared, which keeps the heading in row 6 and removes the old
        // vertices together with the prompt.
        clear_rect({7, 1, prompt_row, 78});
        row = first_row;
    }
    prompt_to_go_on(prompt_row, 3, any_key_text);
}

// False, after a message, when there is nowhere to print.
bool print_names(const SUBSITE_HDR& header, PrintOutput& out) {
    if (!out.print_or_tell("Subsite: " + header.name.str())) return false;
    out.prt_line("Description: " + header.description.str());
    return true;
}

void print_grid_site(const GridDefinition& grid, PrintOutput& out) {
    out.prt_line(format("Grid base point (x,y): %f     %f", grid.base_x, grid.base_y));
    out.prt_line(format("Upper right hand corner (x,y): %f     %f", grid.corner_x, grid.corner_y));
    out.prt_line(format("X grid size: %f ", grid.cell_m));
    out.prt_line(format("Y grid size: %f ", grid.cell_n));
    out.prt_line(format("Rotation angle (degrees): %f ", rotation_in_degrees(grid)));
}

void print_vertices(SubsiteFile& file, const SUBSITE_HDR& header, std::string_view heading,
                    PrintOutput& out) {
    out.prt_line(heading);
    // The whole chain is in memory before the first vertex is printed, so a damaged chain is fatal
    // before any vertex line goes out.
    for (const auto& v :
         read_chain<SUBSITE_VTX>(file.db(), header.first_vertex, unreadable_file())) {
        out.prt_line(format("%f  %f", v.x, v.y));
    }
}

void print_all(SubsiteFile& file, PrintOutput& out) {
    start_printing_all(out);
    for (int entry = 0; entry < file.count(); ++entry) {
        const SUBSITE_HDR header = file.header(entry);
        // Leaving the loop, not the function, lets the job still be ended and the page closed
        // below.
        if (!print_names(header, out)) break;
        if (is_total_site(header.name.str())) {
            print_grid_site(read_grid_site(file, header), out);
        } else {
            print_vertices(file, header, "Vertice (X,Y,Z)", out);
        }
        out.prt_lines({" ", " "});
    }
    out.prt_end_job();
    out.prt_close_page();
}

void print_current(Browser& browser, PrintOutput& out) {
    start_printing_one(out, browser.list.entry());
    // The list gives two things here: entry() supplies what the title needs, current() the index
    // by which the header is read.
    const SUBSITE_HDR header = browser.file.header(browser.list.current());
    if (!print_names(header, out)) return;
    if (is_total_site(header.name.str())) {
        print_grid_site(read_grid_site(browser.file, header), out);
        out.prt_lines({" ", " "});
        out.prt_end_job();
    } else {
        print_vertices(browser.file, header, "Vertice (X,Y,Z) ", out);
        out.prt_end_job();
        out.prt_close_page();
    }
}

void show_print_keys() {
    // A report key named in this line also needs its entry in the reports of print_menu, which
    // bind the key to its action.
    put_keys(22, 2, " F1: Help  F2: Print all  F3: Print indv  F4: Edit defaults  ESC: Prev menu ");
}

}  // namespace

void list_subsite(Browser& browser) {
    clear_rect(heading_area);
    show_screen_name("LIST");
    clear_rect(list_area);
    show_current_top(browser.list.entry());
    const SUBSITE_HDR header = browser.file.header(browser.list.current());
    if (is_total_site(header.name.str())) {
        list_grid_site(read_grid_site(browser.file, header));
    } else {
        list_vertices(browser.file, header);
    }
}

void print_menu(Browser& browser, PrintOutput& out) {
    run_print_menu(browser, out,
                   {.show_keys = show_print_keys,
                    .show_subsite = [&] { list_subsite(browser); },
                    .reports = {{Key::f2, [&] { print_all(browser.file, out); }},
                                {Key::f3, [&] { print_current(browser, out); }}}});
}

}  // namespace kro::zibble
