// What a folder holds.
#include "support/files.h"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

std::vector<std::string> files_under(const std::string& dir)
{
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        // Entry paths begin with dir as given, so the purely textual lexically_relative is enough:
        // for dir "out", "out/bin/game" becomes "bin/game".
        if (!entry.is_directory()) files.push_back(entry.path().lexically_relative(dir).string());
    }
    // Directory iteration order is unspecified, so without this sort a comparison with a fixed
    // list could fail.
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<std::string> names_in(const std::string& dir)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}
