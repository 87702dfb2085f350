// sample_site: writes the project SITE, on which the suite's programs can be tried.
#include <iostream>

#include "platform/host.h"
#include "platform/text.h"
#include "sample_project.h"
#include "services/exits.h"
#include "services/file_names.h"

int main(int argc, char** argv) {
    using namespace kro;
    using namespace kro::sample;

    const int points = argc > 2 ? to_int(argv[2]) : usual_points;
    // argv[1] is read only once argc is known to be 2 or 3. An empty root, or one starting with a
    // dash, gets the usage text, so an option is never taken for a directory. A count of 50 is
    // refused as well, being under 100.
    if (argc < 2 || argc > 3 || argv[1][0] == '\0' || argv[1][0] == '-' || points < fewest_points ||
        points > most_points) {
        std::cerr << format(
            "Usage: sample_site DATA_ROOT [POINTS]\n"
            "POINTS is %d to %d for each surface; %d when left out.\n",
            fewest_points, most_points, usual_points);
        return 1;
    }

    const std::string projects = join_path(argv[1], "\\p\\");
    // Must come before write_sample_project, which takes the name and directory from here.
    project() = {"SITE", projects, projects + "SITE\\", ""};
    survive_failed_writes();
    try {
        write_sample_project(points);
    } catch (const FatalError& error) {
        std::cerr << "sample_site: " << error.message << '\n';
        return 1;
    }
}
