#pragma once

#include <QString>
#include <vector>

namespace klatkarz {

// One topic of the help's "Nowe funkcje" page: a heading and the lines under it, in the style of
// "Opis funkcji" ("  Entry:" then tab-indented description lines).
struct HelpTopic {
  const char* heading;  // "KODOWANIE ZNAKÓW /"
  std::vector<const char*> lines;
};

// The topics in the order the page shows them. A feature gets its page by one more entry here.
const std::vector<HelpTopic>& HelpTopics();

// The page: the topics between separator lines, lines joined by "\n".
QString HelpTopicsText();

}  // namespace klatkarz
