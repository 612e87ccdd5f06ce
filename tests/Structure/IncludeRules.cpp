/*
 * Reads layer rules from a markdown document and holds the quoted includes of a source tree
 * against them. ReadLayerTable() goes line by line, remembering which table it is in, and collects
 * rows it cannot read as errors instead of stopping. CheckIncludes() takes that table, finds the
 * row for each file, resolves each include to a path under the source folder and reports what
 * neither the row nor an exception allows. It does not look at table.errors, so callers check
 * those first.
 */
#include "Structure/IncludeRules.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace Structure {

namespace fs = std::filesystem;

namespace {

// Cells keep their spaces, and text after the last bar is dropped: "| a | b |" gives " a " and " b
// ".
std::vector<std::string> Cells(const std::string& line) {
  std::vector<std::string> cells;
  std::string cell;
  // The outer bars open and close the row.
  for (size_t i = 1; i < line.size(); ++i) {
    if (line[i] == '|') {
      cells.push_back(cell);
      cell.clear();
    } else {
      cell += line[i];
    }
  }
  return cells;
}

// Takes only what stands between backticks, so commas and remarks around the names are ignored.
std::vector<std::string> Quoted(const std::string& cell) {
  static const std::regex code("`([^`]+)`");
  std::vector<std::string> names;
  for (auto it = std::sregex_iterator(cell.begin(), cell.end(), code); it != std::sregex_iterator(); ++it)
    names.push_back((*it)[1]);
  return names;
}

// substr() shortens the count when the text is shorter than the prefix, so such a text simply
// compares unequal.
bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// A folder entry ("Text/") covers what lies under it; a file entry only itself.
bool Covers(const std::string& entry, const std::string& path) {
  // The slash keeps "Text/" from covering "TextExtra/A.h".
  return entry.ends_with('/') ? StartsWith(path, entry) : path == entry;
}

}  // namespace

LayerTable ReadLayerTable(std::string_view markdown) {
  LayerTable table;
  std::istringstream in{std::string(markdown)};
  std::string line;
  enum class In { Nothing, Rows, Exceptions } in_table = In::Nothing;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (!StartsWith(line, "|")) {
      // A blank line or prose ends the table, and the next one needs its own header.
      in_table = In::Nothing;
      continue;
    }
    std::vector<std::string> cells = Cells(line);
    if (cells.size() < 2) continue;
    if (in_table == In::Nothing) {
      // "May include" is not part of "May also include", so the two headers cannot be mistaken for
      // each other.
      if (cells[0].find("Folder") != std::string::npos && cells[1].find("May include") != std::string::npos)
        in_table = In::Rows;
      else if (cells[0].find("File") != std::string::npos && cells[1].find("May also include") != std::string::npos)
        in_table = In::Exceptions;
      continue;
    }
    // The test for backticks keeps a real row whose remarks happen to contain "---".
    if (line.find("---") != std::string::npos && Quoted(line).empty()) continue;  // the rule under the header
    std::vector<std::string> keys = Quoted(cells[0]);
    if (keys.size() != 1) {
      table.errors.push_back("line " + std::to_string(number) + ": the first cell names no single folder or file");
      continue;
    }
    if (in_table == In::Rows)
      table.rows.push_back({keys[0], Quoted(cells[1])});
    else
      table.exceptions.push_back({keys[0], Quoted(cells[1])});
  }
  // Makes a missing or reworded table an error rather than an empty set of rules.
  if (table.rows.empty()) table.errors.push_back("no table with the columns Folder and May include");
  return table;
}

std::vector<std::string> CheckIncludes(const fs::path& src, const LayerTable& table) {
  // Angle-bracket includes and lines commented out with // do not match.
  static const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
  std::vector<std::string> problems;
  // The (file, entry) pairs that were really needed; the last loop reports the others.
  std::set<std::pair<std::string, std::string>> usedExceptions;

  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    const std::string extension = entry.path().extension().string();
    if (entry.is_regular_file() && (extension == ".h" || extension == ".cpp" || extension == ".hpp"))
      files.push_back(entry.path());
  }
  // Directory order is unspecified, so sorting keeps the report the same from run to run.
  std::sort(files.begin(), files.end());

  for (const fs::path& file : files) {
    const std::string path = fs::relative(file, src).generic_string();
    const LayerRow* row = nullptr;
    // The longest match wins: for "UI/Text/A.h" a row "UI/Text/" beats "UI/". Of two equal rows
    // the first stays.
    for (const LayerRow& candidate : table.rows)
      if (Covers(candidate.folder, path) && (!row || candidate.folder.size() > row->folder.size())) row = &candidate;
    if (!row) {
      problems.push_back("src/" + path + ": its folder has no row in the layer table");
      continue;
    }
    std::ifstream in(file);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
      ++number;
      std::smatch match;
      if (!std::regex_search(line, match, include)) continue;
      const std::string written = match[1];
      // A path beside the including file first, as the compiler looks.
      std::string target = written;
      // Normalised to a path from src, so "../High/X.h" written in Low/ is judged as "High/X.h".
      if (fs::path beside = file.parent_path() / written; fs::is_regular_file(beside))
        target = fs::relative(beside, src).lexically_normal().generic_string();
      else if (!fs::is_regular_file(src / written))
        continue;  // not one of ours: a library's header
      bool allowed =
          Covers(row->folder, target) || std::any_of(row->allowed.begin(), row->allowed.end(),
                                                     [&](const std::string& entry) { return Covers(entry, target); });
      for (const IncludeException& exception : table.exceptions) {
        // Exceptions count only when the row itself refuses the include. One that the row has
        // since made needless therefore stays unused and is reported below.
        if (allowed || exception.file != path) continue;
        for (const std::string& entry : exception.allowed)
          if (Covers(entry, target)) {
            allowed = true;
            usedExceptions.insert({exception.file, entry});
          }
      }
      if (!allowed) {
        const size_t slash = target.find('/');
        problems.push_back("src/" + path + ":" + std::to_string(number) + ": includes \"" + written + "\", but " +
                           row->folder + " may not include " + target.substr(0, slash + 1));
      }
    }
  }
  for (const IncludeException& exception : table.exceptions)
    for (const std::string& entry : exception.allowed)
      if (!usedExceptions.count({exception.file, entry}))
        problems.push_back("src/" + exception.file + ": the exception for " + entry +
                           " is no longer needed; take it out of the layer table");
  return problems;
}

}  // namespace Structure
