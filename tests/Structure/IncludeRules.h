#pragma once
// The include check: every #include "..." under a source folder against the
// layer table of docs/architecture.md, which is where the rules are written.
//
// The table's rows are "| `Folder/` | `Other/`, `Other/File.h`, ... | why |":
// a file belongs to the row with the longest folder its path starts with and
// may include its own folder and what the row names (a folder, or one
// header). A second table, "| File | May also include | why |", holds
// exceptions for single files; one that is no longer needed is reported too,
// so the exceptions go away with the includes they allowed.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Structure {

struct LayerRow {
  std::string folder;                // "Economy/" (or a file)
  std::vector<std::string> allowed;  // "Platform/", "GameLogic/Action.h"
};

struct IncludeException {
  std::string file;
  std::vector<std::string> allowed;
};

struct LayerTable {
  std::vector<LayerRow> rows;
  std::vector<IncludeException> exceptions;
  // What in the document could not be read as a table line.
  std::vector<std::string> errors;
};

LayerTable ReadLayerTable(std::string_view markdown);

// One line per wrong include, "src/Economy/Foo.cpp:12: includes ...", in
// file and line order; `src` is the folder the include paths start from.
std::vector<std::string> CheckIncludes(const std::filesystem::path& src, const LayerTable& table);

}  // namespace Structure
