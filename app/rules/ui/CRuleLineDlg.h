#pragma once
// The dialog of a line rule ("线路规则"): the family's fields and the kind's own.

#include "rules/LineRule.h"
#include "rules/ui/CRuleDlg.h"

class CRuleLineDlg : public CRuleDlg {
    Q_OBJECT
public:
    explicit CRuleLineDlg(QWidget* parent = nullptr);

    // The copy the dialog edits: written before it is shown, read after OK.
    void SetRule(const LineRule& rule);
    const LineRule& GetRule() const { return rule_; }

protected:
    void StoreKind() override;
    std::uint32_t Kind() const override { return kLineRuleType; }

private:
    LineRule rule_;
};
