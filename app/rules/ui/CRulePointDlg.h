#pragma once
// The dialog of a point rule ("定点规则"): the family's fields and the kind's own.

#include "rules/PointRule.h"
#include "rules/ui/CRuleDlg.h"

class CRulePointDlg : public CRuleDlg {
    Q_OBJECT
public:
    explicit CRulePointDlg(QWidget* parent = nullptr);

    // The copy the dialog edits: written before it is shown, read after OK.
    void SetRule(const PointRule& rule);
    const PointRule& GetRule() const { return rule_; }

protected:
    void StoreKind() override;
    std::uint32_t Kind() const override { return kPointRuleType; }

private:
    PointRule rule_;
};
