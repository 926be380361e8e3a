#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace enginetest {

// A fresh folder under the system's temporary folder, removed with everything in it at the end.
class TempDir {
public:
    TempDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "tarvolin-test-XXXXXX").string();
        char* made = ::mkdtemp(tmpl.data());
        if (made) path_ = std::string(made) + "/";
    }
    ~TempDir() {
        if (path_.empty()) return;
        std::error_code ec;
        // Give back permissions a test may have taken away, so removal works.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // Ends in '/'.
    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + name; }

    void write(const std::string& name, const std::string& bytes) const {
        std::filesystem::path p(path_ + name);
        std::filesystem::create_directories(p.parent_path());
        std::ofstream out(p, std::ios::binary);
        out << bytes;
    }

private:
    std::string path_;
};

}  // namespace enginetest
