// Writing a file whole through a temporary file and a rename.
#include "base/whole_file.h"

#include <cstdio>
#include <fstream>
#include <stdexcept>

void WriteWholeFile(const std::string& fileName, const std::string& text) {
    const std::string temporary = fileName + ".tmp";
    bool created = false;
    auto fail = [&](const char* what) {
        if (created) std::remove(temporary.c_str());
        throw std::runtime_error("Cannot write the file " + fileName + ": " + what);
    };
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) fail("it cannot be created");
        created = true;
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        out.flush();
        if (!out) fail("writing failed");
        out.close();
        if (!out) fail("writing failed");
    }
    if (std::rename(temporary.c_str(), fileName.c_str()) != 0) fail("it cannot be replaced");
}
