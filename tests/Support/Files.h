#pragma once
// Whole files as bytes, for tests that write fixtures and read results.
#include <filesystem>
#include <string>
#include <string_view>

namespace TestSupport {

// The file's bytes; empty when it cannot be read.
std::string ReadFile(const std::filesystem::path& file);
// Replaces the file with `bytes`, creating its folders first.
void WriteFile(const std::filesystem::path& file, std::string_view bytes);

}  // namespace TestSupport
