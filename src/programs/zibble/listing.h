// subsite.tmp, the text that zibble leaves for its caller. Every failure is fatal.
#pragma once

#include <string>
#include <string_view>

#include "programs/zibble/subsite_file.h"

namespace kro::zibble {

class Listing {
public:
    static std::string path() { return project_path("subsite.tmp"); }

    Listing() : file_(path(), OpenMode::create) {
        if (!file_) err_code(ErrorCode::not_found, "Unable to open temp file");
    }

    void write(std::string_view text) {
        if (!file_.write_text(text)) err_code(ErrorCode::writing);
    }

    void close() {
        if (!file_.close()) err_code(ErrorCode::writing);
    }

private:
    File file_;
};

}  // namespace kro::zibble
