// What the game's short number form looks like on screen, to check any text
// a player reads: whole numbers up to 10000 (9999.7 reads "10000"), up to
// five characters with a point below that, or five characters of digits and
// one point followed by a suffix letter ("12.34K", "1.000?").
#pragma once

#include <regex>
#include <string>
#include <vector>

namespace cove::testing {

inline bool IsShortForm(const std::string& number) {
  static const std::regex small(R"(-?(\d{1,4}|10000|\d{1,3}\.\d{1,2}|\d\.\d{1,2}))");
  static const std::regex large(R"(-?(\d\.\d{3}|\d{2}\.\d{2}|\d{3}\.\d)[KMBTqQsS?])");
  if (std::regex_match(number, large)) return true;
  if (!std::regex_match(number, small)) return false;
  // At most four digits with a point ("999.9", "99.99", "0.15").
  const size_t point = number.find('.');
  if (point == std::string::npos) return true;
  const size_t digits = number.size() - 1 - (number[0] == '-' ? 1 : 0);
  return digits <= 4;
}

// The numbers in a text that are not in the short form. A number is a run of
// digits and points with an optional suffix letter right after it, or a
// float's exponent form ("2.147484E+08"), taken whole. Words around numbers
// ("Level 30", "1:05", "3/10") leave each number on its own.
inline std::vector<std::string> NumbersNotInShortForm(const std::string& text) {
  static const std::regex number(R"(\d[\d.]*([eE][+-]?\d+|[KMBTqQsS?](?![A-Za-z]))?)");
  std::vector<std::string> bad;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), number); it != std::sregex_iterator(); ++it) {
    std::string n = it->str();
    // A full stop after a number ends the sentence.
    if (it->length(1) == 0 && n.back() == '.') n.pop_back();
    // A sign belongs to the number only where it is not a "+" of a reward.
    const auto at = static_cast<size_t>(it->position());
    if (at > 0 && text[at - 1] == '-') n = "-" + n;
    // A letter after a plain number is a unit, not a suffix ("5.9s").
    const bool unit = it->length(1) == 1 && IsShortForm(n.substr(0, n.size() - 1));
    if (!IsShortForm(n) && !unit) bad.push_back(n);
  }
  return bad;
}

}  // namespace cove::testing
