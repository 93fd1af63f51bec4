// Shared pieces of the fuzz targets: a stop that every sanitizer report and libFuzzer see, a
// folder of this process for files, and the input cut into the pieces a socket would deliver.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

// A broken promise of the code under test: printed and stopped like a crash.
#define QV_FUZZ_CHECK(condition)                                                                   \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "check failed: %s at %s:%d\n", #condition, __FILE__, __LINE__);   \
            std::abort();                                                                          \
        }                                                                                          \
    } while (0)

// A folder for the files one target writes, made once per process and ending in "/".
inline const std::string& FuzzFolder() {
    static const std::string folder = [] {
        auto path =
            std::filesystem::temp_directory_path() / ("qv_fuzz_" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(std::filesystem::temp_directory_path() /
                                            ("qv_fuzz_" + std::to_string(::getpid())),
                                        ignored);
        });
        return path.string() + "/";
    }();
    return folder;
}

// The rest of the input cut into pieces: piece sizes 1..64 by the first byte's low six bits,
// or the whole rest at once when the first byte is 0.
inline std::vector<std::string> Pieces(const uint8_t* data, size_t size) {
    std::vector<std::string> pieces;
    if (size == 0) return pieces;
    const size_t step = data[0] == 0 ? size : 1 + (data[0] & 63);
    for (size_t at = 1; at < size; at += step)
        pieces.emplace_back(reinterpret_cast<const char*>(data) + at, std::min(step, size - at));
    return pieces;
}
