// The golf program's help pages: the two pages its Help menu opens exist, and every link between pages leads somewhere.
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
  // Help > Contents and Help > Index open these two.
  for (const char* page : {"ContentHelp.htm", "IndexHelp.htm"}) {
    EXPECT_TRUE(std::filesystem::is_regular_file(kHelp / page)) << page;
  }

  std::map<std::string, std::set<std::string>> anchors;  // page -> its ids
  std::map<std::string, std::string> texts;
  for (const auto& entry : std::filesystem::directory_iterator(kHelp)) {
    const std::string name = entry.path().filename().string();
    texts[name] = ReadText(entry.path());
    if (entry.path().extension() != ".htm") continue;
    std::set<std::string>& ids = anchors[name];
    for (const std::string& id : Attributes(texts[name], "id")) ids.insert(id);
  }
  ASSERT_FALSE(anchors.empty());

  for (const auto& entry : anchors) {
    const std::string& page = entry.first;
    for (const std::string& href : Attributes(texts[page], "href")) {
      const std::size_t hash = href.find('#');
      const std::string target = href.substr(0, hash);
      const std::string anchor = hash == std::string::npos ? "" : href.substr(hash + 1);
      SCOPED_TRACE(page + " -> " + href);
      ASSERT_TRUE(texts.count(target)) << "no such file";
      if (!anchor.empty()) {
        EXPECT_TRUE(anchors[target].count(anchor)) << "no such anchor";
      }
    }
  }
}

}  // namespace
