#pragma once
// The envelope of one message: its iq type word and its namespace, enough to route it.

#include "SignalingMessage.h"

namespace motrak {

class IqEnvelope : public SignalingMessage {
public:
    int Parse() override;
    int GetType() const;      // IqType
    int GetNamespace() const; // SignalingNamespace
    const std::string& TypeWord() const { return type_; }
    const std::string& NamespaceWord() const { return namespace_; }

private:
    std::string type_;
    std::string namespace_;
};

} // namespace motrak
