// Appending a record to a PDN file through the whole-file writer.
#include "app/pdn_file.h"
#include "base/whole_file.h"
#include "game/pdn_reader.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

void AppendRecordFile(const std::string& fileName, const std::string& pdn) {
    std::string existing;
    std::error_code error;
    if (std::filesystem::exists(fileName, error)) {
        // Writing without the earlier games would lose them: a file that is there but cannot
        // be read is left alone.
        std::ifstream in(fileName, std::ios::binary);
        if (in) existing.assign(std::istreambuf_iterator<char>(in), {});
        if (!in || in.bad()) throw std::runtime_error("Cannot read the file " + fileName);
    }
    WriteWholeFile(fileName, AppendedPdn(existing, pdn));
}
