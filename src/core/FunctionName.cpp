#include "core/FunctionName.h"

#include "core/Utf8.h"

#include <string_view>

namespace {

// How g++ and clang spell an anonymous namespace in a function's description.
constexpr std::string_view kAnonymousNamespaces[] = {"{anonymous}::", "(anonymous namespace)::"};
constexpr std::string_view kOperator = "operator";

std::string withoutAnonymousNamespaces(std::string_view text)
{
    std::string result(text);
    for (std::string_view marker : kAnonymousNamespaces)
        for (size_t at = result.find(marker); at != std::string::npos; at = result.find(marker, at))
            result.erase(at, marker.size());
    return result;
}

bool isIdentifierChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool isOperatorKeywordAt(std::string_view text, size_t at)
{
    if (text.compare(at, kOperator.size(), kOperator) != 0)
        return false;
    size_t after = at + kOperator.size();
    return (at == 0 || !isIdentifierChar(text[at - 1])) && (after == text.size() || !isIdentifierChar(text[after]));
}

// An operator's name may hold blanks, brackets and parentheses of its own
// ("operator<", "operator()", "operator new", "operator const char*"): it ends
// at the parameter list after the operator's symbol.
size_t operatorNameEnd(std::string_view text, size_t keyword)
{
    size_t symbol = keyword + kOperator.size();
    if (text.compare(symbol, 2, "()") == 0)
        symbol += 2;
    size_t end = text.find('(', symbol);
    return end == std::string_view::npos ? text.size() : end;
}

}  // namespace

std::u16string functionNameOf(const char* prettyFunction)
{
    std::string description = withoutAnonymousNamespaces(prettyFunction);
    std::string_view text(description);
    // The name follows the return type's last blank and ends at the parameter
    // list; blanks and parentheses inside template brackets belong to neither.
    // A lambda or a local class continues after its function's parameter list:
    // it is named after the function it is written in.
    size_t start = 0;
    size_t end = text.size();
    int depth = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (depth == 0 && isOperatorKeywordAt(text, i)) {
            end = operatorNameEnd(text, i);
            break;
        }
        if (c == '<')
            ++depth;
        else if (c == '>' && depth > 0)
            --depth;
        else if (depth == 0 && c == ' ')
            start = i + 1;
        else if (depth == 0 && c == '(' && i > start) {
            end = i;
            break;
        }
    }
    // clang writes a pointer or reference return type's marker against the
    // name ("KivBase *ResourceManager::find(bool) const").
    while (start < end && (text[start] == '*' || text[start] == '&'))
        ++start;
    return utf8ToWide(text.substr(start, end - start));
}
