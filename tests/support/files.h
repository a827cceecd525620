// What a folder holds, in a fixed order, to compare an unpacked package or
// an install with what it should be.
#pragma once

#include <string>
#include <vector>

// Every file under dir, by its path under dir, in order; folders are not
// listed themselves.
std::vector<std::string> files_under(const std::string& dir);

// The names in dir itself, files and folders alike, in order.
std::vector<std::string> names_in(const std::string& dir);
