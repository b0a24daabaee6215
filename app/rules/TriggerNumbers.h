#pragma once
// The phone numbers of a rule's text-message link: what the linkage page accepts and how the
// list is kept as one text. The stored text is every number followed by ",", so a number can
// never hold a ",".

#include <string>
#include <vector>

inline constexpr std::size_t kMaxTriggerNumbers = 5;
inline constexpr std::size_t kMaxTriggerNumberLength = 20;

enum class TriggerNumberCheck {
    Accepted,
    Empty,     // nothing typed: nothing happens
    TooMany,   // "对不起,最多只能添加5个号码."
    Duplicate, // "该号码已经添加过了."
    Invalid,   // not a phone number
};

// Whether `number` may join `listed`: digits with an optional leading "+", at most 20
// characters, not already listed (exact comparison), and fewer than five listed.
TriggerNumberCheck CheckTriggerNumber(const std::vector<std::string>& listed, const std::string& number);

// What the operator is told of a refusal, in UTF-8 (empty for Accepted and Empty).
const char* TriggerNumberMessage(TriggerNumberCheck check);

// The stored text split at ",", the empty pieces left out.
std::vector<std::string> SplitTriggerNumbers(const std::string& text);
// Every number followed by ",".
std::string JoinTriggerNumbers(const std::vector<std::string>& numbers);
