// A fresh folder under the system's temporary folder, removed again when the test ends.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

class TTempFolder {
  public:
    explicit TTempFolder(const std::string& tag) {
        static int serial = 0;
        Path = std::filesystem::temp_directory_path() /
               ("qv_" + tag + "_" + std::to_string(::getpid()) + "_" + std::to_string(++serial));
        std::filesystem::remove_all(Path);
        std::filesystem::create_directories(Path);
    }
    ~TTempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(Path, ignored);
    }
    TTempFolder(const TTempFolder&) = delete;
    TTempFolder& operator=(const TTempFolder&) = delete;

    // With the trailing separator, as the station takes its program folder.
    std::string Folder() const { return Path.string() + "/"; }
    std::filesystem::path File(const std::string& name) const { return Path / name; }

    std::string Read(const std::string& name) const {
        std::ifstream in(File(name), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void Write(const std::string& name, const std::string& text) const {
        std::ofstream(File(name), std::ios::binary) << text;
    }

    std::filesystem::path Path;
};
