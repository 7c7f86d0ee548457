// The help pages of both programs: the pages their Help menus open and the soccer topics exist, and every
// link between pages (in sub-folders too) leads to a file and anchor that exist.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::filesystem::path kHelp = std::filesystem::path(ORVEX_SOURCE_DIR) / "data" / "help";

// The values of every attribute="..." of the text, in order.
std::vector<std::string> Attributes(const std::string& text, const std::string& attribute) {
  std::vector<std::string> values;
  const std::string opening = attribute + "=\"";
  for (std::size_t at = text.find(opening); at != std::string::npos; at = text.find(opening, at)) {
    at += opening.size();
    const std::size_t close = text.find('"', at);
    if (close == std::string::npos) break;
    values.push_back(text.substr(at, close - at));
    at = close;
  }
  return values;
}

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(HelpPages, MenuPagesExistAndEveryLinkResolves) {
  // Help > Contents (golf; soccer's own contents) and Help > Index (golf)
  // open these; the soccer contents lead to its topic pages.
  for (const char* page : {"ContentHelp.htm", "IndexHelp.htm", "soccer/Contents.htm", "soccer/Opening.htm", "soccer/Playback.htm",
                           "soccer/Views.htm", "soccer/Analysis.htm", "soccer/Summary.htm", "soccer/Units.htm",
                           "soccer/Paths.htm", "soccer/Lessons.htm", "soccer/Customization.htm",
                           "soccer/Images.htm", "soccer/Notes.htm"}) {
    EXPECT_TRUE(std::filesystem::is_regular_file(kHelp / page)) << page;
  }

  // Every file by its path below the help folder ("soccer/Opening.htm").
  std::map<std::string, std::set<std::string>> anchors;  // page -> its ids
  std::map<std::string, std::string> texts;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(kHelp)) {
    if (!entry.is_regular_file()) continue;
    const std::string name = entry.path().lexically_relative(kHelp).generic_string();
    texts[name] = ReadText(entry.path());
    if (entry.path().extension() != ".htm") continue;
    std::set<std::string>& ids = anchors[name];
    for (const std::string& id : Attributes(texts[name], "id")) ids.insert(id);
  }
  ASSERT_GT(anchors.size(), 12u);

  int links = 0;
  for (const auto& entry : anchors) {
    const std::string& page = entry.first;
    const std::filesystem::path folder = std::filesystem::path(page).parent_path();
    for (const std::string& href : Attributes(texts[page], "href")) {
      ++links;
      const std::size_t hash = href.find('#');
      const std::string file = href.substr(0, hash);
      const std::string anchor = hash == std::string::npos ? "" : href.substr(hash + 1);
      // "#id" stays on the page; a file is relative to the page's folder.
      const std::string target = file.empty() ? page : (folder / file).lexically_normal().generic_string();
      SCOPED_TRACE(page + " -> " + href);
      ASSERT_TRUE(texts.count(target)) << "no such file: " << target;
      if (!anchor.empty()) {
        EXPECT_TRUE(anchors[target].count(anchor)) << "no such anchor";
      }
    }
  }
  EXPECT_GT(links, 50);
}

}  // namespace
