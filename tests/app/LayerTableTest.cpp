#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "Subprocess.h"

namespace fs = std::filesystem;

namespace {

const fs::path kSource = TARVOLIN_SOURCE_DIR;
constexpr const char* kScreen = "<screen>";

// One row of the architecture page's layer table: the folder it covers and the folders its files
// may include; `everything` for a row that allows any include (the program, tests, benchmarks).
struct Row {
    std::string folder;
    std::vector<std::string> mayInclude;
    bool everything = false;
};

// The folders named in a cell: its `...` names that end in a slash.
std::vector<std::string> FoldersIn(const std::string& cell) {
    std::vector<std::string> folders;
    static const std::regex named("`([^`]+/)`");
    for (std::sregex_iterator it(cell.begin(), cell.end(), named), end; it != end; ++it)
        folders.push_back((*it)[1]);
    return folders;
}

// The table under "## Layers" in docs/architecture.md: its rows whose first cell names a folder.
std::vector<Row> LayerTable() {
    std::istringstream page(apptest::slurp((kSource / "docs/architecture.md").string()));
    std::vector<Row> rows;
    bool inSection = false;
    for (std::string line; std::getline(page, line);) {
        if (line.rfind("## ", 0) == 0) inSection = line == "## Layers";
        if (!inSection || line.rfind("| `", 0) != 0) continue;
        std::vector<std::string> cells;
        std::istringstream cut(line.substr(1));
        for (std::string cell; std::getline(cut, cell, '|');) cells.push_back(cell);
        if (cells.size() < 3) continue;
        for (const std::string& folder : FoldersIn(cells[0]))
            rows.push_back({folder, FoldersIn(cells[2]), cells[2].find("everything") != std::string::npos});
    }
    return rows;
}

// Whether `path` lies in `folder`; a <screen> in the folder stands for one folder name, which
// `screen` receives.
bool InFolder(const std::string& folder, const std::string& path, std::string& screen) {
    const size_t at = folder.find(kScreen);
    if (at == std::string::npos) return path.rfind(folder, 0) == 0;
    const std::string head = folder.substr(0, at), tail = folder.substr(at + std::string(kScreen).size());
    const size_t slash = path.find('/', head.size());
    if (path.rfind(head, 0) != 0 || slash == std::string::npos || slash == head.size()) return false;
    screen = path.substr(head.size(), slash - head.size());
    return path.compare(slash, tail.size(), tail) == 0;
}

// The row that covers a file: the longest folder it lies in.
const Row* RowOf(const std::vector<Row>& table, const std::string& path, std::string& screen) {
    const Row* best = nullptr;
    for (const Row& row : table) {
        std::string s;
        if (InFolder(row.folder, path, s) && (!best || row.folder.size() > best->folder.size())) {
            best = &row;
            screen = s;
        }
    }
    return best;
}

// Every source file of the engine and the game, as a path from the repository's root.
std::vector<std::string> SourceFiles() {
    std::vector<std::string> files;
    for (const char* top : {"engine", "Classes"})
        for (const fs::directory_entry& e : fs::recursive_directory_iterator(kSource / top)) {
            const std::string ext = e.path().extension().string();
            if (e.is_regular_file() && (ext == ".h" || ext == ".cpp"))
                files.push_back(fs::relative(e.path(), kSource).generic_string());
        }
    return files;
}

// The file of the tree an include names, as the compiler finds it (the including file's folder,
// then Classes/, then the root), from the root; nullopt for one outside the tree (the system's).
std::optional<std::string> Resolve(const std::string& from, const std::string& name) {
    for (const fs::path& dir : {kSource / fs::path(from).parent_path(), kSource / "Classes", kSource}) {
        const fs::path candidate = (dir / name).lexically_normal();
        if (fs::is_regular_file(candidate)) return fs::relative(candidate, kSource).generic_string();
    }
    return std::nullopt;
}

}  // namespace

// Each include of the engine and the game stays within what its folder's row of the layer table
// allows, so the folders include each other in no circle: the engine nothing of the game, the rules
// nothing that draws, the fight and the screens nothing of each other, the start-up no one.
TEST(LayerTable, EveryIncludeKeepsToTheTable) {
    const std::vector<Row> table = LayerTable();
    ASSERT_GE(table.size(), 10u) << "no layer table under \"## Layers\" in docs/architecture.md";
    static const std::regex include(R"(^\s*#\s*include\s*["<]([^">]+)[">])");
    int checked = 0;
    for (const std::string& file : SourceFiles()) {
        std::string screen;
        const Row* row = RowOf(table, file, screen);
        if (!row || row->everything) continue;
        std::istringstream text(apptest::slurp((kSource / file).string()));
        for (std::string line; std::getline(text, line);) {
            std::smatch m;
            if (line.find("include") == std::string::npos || !std::regex_search(line, m, include)) continue;
            const std::optional<std::string> target = Resolve(file, m[1]);
            if (!target) continue;
            ++checked;
            bool allowed = false;
            for (std::string folder : row->mayInclude) {
                if (const size_t at = folder.find(kScreen); at != std::string::npos)
                    folder.replace(at, std::string(kScreen).size(), screen);
                allowed = allowed || target->rfind(folder, 0) == 0;
            }
            EXPECT_TRUE(allowed) << file << " includes " << *target << ", which the row of " << row->folder
                                 << " does not allow";
        }
    }
    EXPECT_GT(checked, 1000);
}

// Every source file of the engine and the game lies in a folder the table has a row for, so a new
// folder (or a file loose in Classes/screens/) comes with its row.
TEST(LayerTable, EverySourceFileHasItsRow) {
    const std::vector<Row> table = LayerTable();
    for (const std::string& file : SourceFiles()) {
        std::string screen;
        EXPECT_NE(RowOf(table, file, screen), nullptr) << file << " lies in no folder of the layer table";
    }
}
