#pragma once
// The dialog of a speed rule ("速度规则"): the family's fields and the kind's own.

#include "rules/SpeedRule.h"
#include "rules/ui/CRuleDlg.h"

class CRuleSpeedDlg : public CRuleDlg {
    Q_OBJECT
public:
    explicit CRuleSpeedDlg(QWidget* parent = nullptr);

    // The copy the dialog edits: written before it is shown, read after OK.
    void SetRule(const SpeedRule& rule);
    const SpeedRule& GetRule() const { return rule_; }

protected:
    void StoreKind() override;
    std::uint32_t Kind() const override { return kSpeedRuleType; }

private:
    SpeedRule rule_;
};
