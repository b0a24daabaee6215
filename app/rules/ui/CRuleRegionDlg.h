#pragma once
// The dialog of a region rule ("区域规则"): the family's fields and the kind's own.

#include "rules/RegionRule.h"
#include "rules/ui/CRuleDlg.h"

class CRuleRegionDlg : public CRuleDlg {
    Q_OBJECT
public:
    explicit CRuleRegionDlg(QWidget* parent = nullptr);

    // The copy the dialog edits: written before it is shown, read after OK.
    void SetRule(const RegionRule& rule);
    const RegionRule& GetRule() const { return rule_; }

protected:
    void StoreKind() override;
    std::uint32_t Kind() const override { return kRegionRuleType; }

private:
    RegionRule rule_;
};
