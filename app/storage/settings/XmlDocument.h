#pragma once
// Building, printing and parsing the settings documents with RapidXML, whose printer gives the
// files their layout: one element per line, a tab per level, empty elements self-closing.

// RapidXML leaves a node's last-attribute link unset until the first attribute is added, which
// the optimiser reports from inside the library; the link is never read before it is set.
#if defined(__GNUC__) && !defined(__clang__) // clang has no such warning
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <rapidxml/rapidxml.hpp>
#include <rapidxml/rapidxml_print.hpp>
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

#include "records/XmlNesting.h"

#include <iterator>
#include <string>
#include <vector>

namespace settings {

class XmlDocument {
public:
    using Node = rapidxml::xml_node<>;

    // A document with the declaration version "1.0", encoding "utf-8", and the root element.
    Node* NewRoot(const char* name)
    {
        Node* declaration = doc_.allocate_node(rapidxml::node_declaration);
        declaration->append_attribute(doc_.allocate_attribute("version", "1.0"));
        declaration->append_attribute(doc_.allocate_attribute("encoding", "utf-8"));
        doc_.append_node(declaration);
        Node* root = doc_.allocate_node(rapidxml::node_element, name);
        doc_.append_node(root);
        return root;
    }
    Node* Add(Node* parent, const char* name)
    {
        Node* node = doc_.allocate_node(rapidxml::node_element, name);
        parent->append_node(node);
        return node;
    }
    Node* Add(Node* parent, const char* name, const std::string& value)
    {
        Node* node = doc_.allocate_node(rapidxml::node_element, name, Keep(value), 0, value.size());
        parent->append_node(node);
        return node;
    }
    void Attribute(Node* node, const char* name, const std::string& value)
    {
        node->append_attribute(doc_.allocate_attribute(name, Keep(value), 0, value.size()));
    }
    std::string Print() const
    {
        std::string text;
        rapidxml::print(std::back_inserter(text), doc_);
        return text;
    }

    // Parses `bytes` with entity translation; false on a parse error, and for a file nested
    // deeper than the parser's recursion can take (see records/XmlNesting.h).
    bool Parse(const std::string& bytes)
    {
        if (!NestingWithin(bytes))
            return false;
        try {
            buffer_.assign(bytes.begin(), bytes.end());
            buffer_.push_back('\0');
            doc_.parse<0>(buffer_.data());
            return true;
        } catch (...) {
            doc_.clear();
            return false;
        }
    }
    Node* First(const char* name) const { return doc_.first_node(name); }

    static std::string Text(const Node* node) { return std::string(node->value(), node->value_size()); }

private:
    const char* Keep(const std::string& value) { return doc_.allocate_string(value.c_str(), value.size() + 1); }

    rapidxml::xml_document<> doc_;
    std::vector<char> buffer_;
};

} // namespace settings
