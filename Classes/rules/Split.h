#pragma once

#include <string>
#include <vector>

// Cuts `text` at every `separator` and returns the pieces in order, leaving out every empty piece
// (so two separators in a row, a leading or a trailing separator add nothing; "" gives no pieces).
std::vector<std::string> split(const std::string& text, char separator);
