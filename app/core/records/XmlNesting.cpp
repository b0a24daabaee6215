#include "records/XmlNesting.h"

#include <vector>

std::size_t StartTagEnd(std::string_view text, std::size_t at)
{
    char quote = 0;
    for (std::size_t i = at; i < text.size(); ++i) {
        const char c = text[i];
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return i;
        }
    }
    return std::string_view::npos;
}

namespace {

// White space as both parsers read it between the parts of a tag (one of them also takes
// vertical tab and form feed; a tag holding those is refused).
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

bool IsNameStart(char c)
{
    const auto b = static_cast<unsigned char>(c);
    return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || b == '_' || b >= 0x80;
}

bool IsNameChar(char c) { return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == ':'; }

// Reads the markup of a text the strict way: every construct either has the one reading that
// both parsers give it, or the reader fails.
class MarkupReader {
public:
    explicit MarkupReader(std::string_view text) : text_(text) {}

    bool Within(int maxDepth)
    {
        std::vector<std::string_view> open;
        while (true) {
            const std::size_t lt = text_.find('<', at_);
            if (text_.substr(at_, lt == std::string_view::npos ? std::string_view::npos : lt - at_).find('\0') !=
                std::string_view::npos)
                return false;
            if (lt == std::string_view::npos)
                return true;
            at_ = lt;
            const std::string_view rest = text_.substr(at_);
            bool ok = false;
            if (rest.starts_with("<!--"))
                ok = SkipPast(4, "-->");
            else if (rest.starts_with("<![CDATA["))
                ok = SkipPast(9, "]]>");
            else if (rest.starts_with("<!"))
                ok = DocumentType();
            else if (rest.starts_with("<?"))
                ok = Declaration();
            else if (rest.starts_with("</"))
                ok = CloseTag(open);
            else
                ok = StartTag(open, maxDepth);
            if (!ok)
                return false;
            if (open.empty() && rootEnd_ == 0 && rootHasContent_)
                rootEnd_ = at_; // the first element just closed
        }
    }

private:
    bool SkipPast(std::size_t opening, std::string_view end)
    {
        const std::size_t found = text_.find(end, at_ + opening);
        if (found == std::string_view::npos || text_.substr(at_, found - at_).find('\0') != std::string_view::npos)
            return false;
        at_ = found + end.size();
        return true;
    }

    // "<!NAME ...>" up to the first ">"; one parser skips a "[...]" subset, the other does not.
    bool DocumentType()
    {
        const std::size_t end = text_.find('>', at_);
        if (end == std::string_view::npos)
            return false;
        const std::string_view inside = text_.substr(at_, end - at_);
        if (inside.find('[') != std::string_view::npos || inside.find('\0') != std::string_view::npos)
            return false;
        at_ = end + 1;
        return true;
    }

    // "<?name name='value' ...?>": one parser ends it at the first "?>", the other at the first
    // ">" outside the quoted values it knows, so no value may hold a ">".
    bool Declaration()
    {
        at_ += 2;
        if (Name().empty())
            return false;
        while (true) {
            SkipSpace();
            if (text_.substr(at_).starts_with("?>")) {
                at_ += 2;
                return true;
            }
            if (!Attribute(false))
                return false;
        }
    }

    bool CloseTag(std::vector<std::string_view>& open)
    {
        at_ += 2;
        const std::string_view name = Name();
        if (open.empty() || name != open.back())
            return false;
        SkipSpace();
        if (at_ >= text_.size() || text_[at_] != '>')
            return false;
        ++at_;
        open.pop_back();
        return true;
    }

    bool StartTag(std::vector<std::string_view>& open, int maxDepth)
    {
        ++at_;
        const std::string_view name = Name();
        if (name.empty())
            return false;
        while (true) {
            SkipSpace();
            if (at_ >= text_.size())
                return false;
            if (text_[at_] == '>') {
                ++at_;
                NoteElement(open, name, true);
                open.push_back(name);
                return static_cast<int>(open.size()) <= maxDepth;
            }
            if (text_[at_] == '/') {
                if (at_ + 1 >= text_.size() || text_[at_ + 1] != '>')
                    return false;
                at_ += 2;
                NoteElement(open, name, false);
                return true;
            }
            if (!Attribute(true))
                return false;
        }
    }

    // name, "=", a quoted value.
    bool Attribute(bool valueMayHoldGt)
    {
        if (Name().empty())
            return false;
        SkipSpace();
        if (at_ >= text_.size() || text_[at_] != '=')
            return false;
        ++at_;
        SkipSpace();
        if (at_ >= text_.size() || (text_[at_] != '\'' && text_[at_] != '"'))
            return false;
        const std::size_t close = text_.find(text_[at_], at_ + 1);
        if (close == std::string_view::npos)
            return false;
        const std::string_view value = text_.substr(at_ + 1, close - at_ - 1);
        if (value.find('\0') != std::string_view::npos || (!valueMayHoldGt && value.find('>') != std::string_view::npos))
            return false;
        at_ = close + 1;
        return true;
    }

    std::string_view Name()
    {
        const std::size_t start = at_;
        if (at_ < text_.size() && IsNameStart(text_[at_])) {
            ++at_;
            while (at_ < text_.size() && IsNameChar(text_[at_]))
                ++at_;
        }
        return text_.substr(start, at_ - start);
    }

    void SkipSpace()
    {
        while (at_ < text_.size() && IsSpace(text_[at_]))
            ++at_;
    }

    void NoteElement(const std::vector<std::string_view>& open, std::string_view name, bool hasContent)
    {
        if (!open.empty() || seenRoot_)
            return;
        seenRoot_ = true;
        rootName_ = name;
        rootHasContent_ = hasContent;
    }

    std::string_view text_;
    std::size_t at_ = 0;
    bool seenRoot_ = false;
    bool rootHasContent_ = false; // "<name>", not "<name/>"
    std::string_view rootName_;
    std::size_t rootEnd_ = 0; // just after the first element's close tag, once read

public:
    // The document's first element, and where its close tag ends (0 while it is open, and for
    // a first element written "<name/>").
    std::string_view RootName() const { return rootName_; }
    std::size_t RootEnd() const { return rootEnd_; }
};

} // namespace

bool NestingWithin(std::string_view text, int maxDepth)
{
    return MarkupReader(text).Within(maxDepth);
}

bool ClosedDocument(std::string_view text, std::string_view rootName, int maxDepth)
{
    MarkupReader reader(text);
    if (!reader.Within(maxDepth) || reader.RootName() != rootName || reader.RootEnd() == 0)
        return false;
    return text.find_first_not_of(" \t\r\n", reader.RootEnd()) == std::string_view::npos;
}
