/*
 * Tests a list of relative paths against a folder on disk and words what is missing as a single
 * line of text. CheckDataFolder does the disk access and gives back plain names; DescribeMissing
 * works on those names alone and needs the same expected list again, to tell a folder that is
 * wholly missing from one that lacks a few files.
 */
#include "app/data_check.h"

#include <map>

namespace tw {

namespace {

constexpr size_t kNamesShown = 8;

// Keeps the closing slash: "sprites/cards/back.svg" gives "sprites/cards/". A name without a slash
// gives an empty folder, which DescribeMissing does not fold.
std::string FolderOf(std::string_view file) {
  size_t slash = file.rfind('/');
  return slash == std::string_view::npos ? "" : std::string(file.substr(0, slash + 1));
}

}  // namespace

DataCheck CheckDataFolder(const std::filesystem::path& folder,
                          std::span<const std::string_view> expected) {
  DataCheck check;
  for (std::string_view file : expected) {
    // With an error code a path that cannot be looked up counts as missing instead of throwing.
    std::error_code error;
    if (std::filesystem::is_regular_file(folder / std::filesystem::path(file), error))
      ++check.present;
    else
      check.missing.emplace_back(file);
  }
  return check;
}

std::string DescribeMissing(const std::vector<std::string>& missing,
                            std::span<const std::string_view> expected) {
  std::map<std::string, size_t> expectedIn, missingIn;
  for (std::string_view file : expected) ++expectedIn[FolderOf(file)];
  for (const std::string& file : missing) ++missingIn[FolderOf(file)];
  std::vector<std::string> items;
  std::map<std::string, bool> folderNamed;
  for (const std::string& file : missing) {
    std::string folder = FolderOf(file);
    // With 5 files expected in a folder, 5 missing fold into one item, while 4 missing are named
    // one by one.
    bool whole =
        !folder.empty() && missingIn[folder] == expectedIn[folder] && missingIn[folder] > 1;
    if (!whole) {
      items.push_back(file);
    } else if (!folderNamed[folder]) {
      folderNamed[folder] = true;
      items.push_back(folder + " (" + std::to_string(missingIn[folder]) + " files)");
    }
  }
  std::string text;
  for (size_t i = 0; i < items.size() && i < kNamesShown; ++i) text += (i ? ", " : "") + items[i];
  // Counts items, not files: 11 items show 8 names "and 3 more", and a folded folder is one item.
  if (items.size() > kNamesShown)
    text += " and " + std::to_string(items.size() - kNamesShown) + " more";
  return text;
}

}  // namespace tw
