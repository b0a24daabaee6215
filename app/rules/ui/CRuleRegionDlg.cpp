#include "rules/ui/CRuleRegionDlg.h"

namespace {

const CRuleDlg::Layout kLayout = {195, "区域规则", 461, 290, 1095, "区域设置", "进入报警", "离开报警", false, 1107, "速度:", 1108, 1109, 3, false};

} // namespace

CRuleRegionDlg::CRuleRegionDlg(QWidget* parent) : CRuleDlg(kLayout, parent)
{
    SetRule(rule_);
}

void CRuleRegionDlg::SetRule(const RegionRule& rule)
{
    rule_ = rule;
    LoadBase(rule);
    LoadPoints(rule.points);
    LoadRadioA(rule.inRegion);
    LoadSpeed(rule.limit, rule.over);
}

void CRuleRegionDlg::StoreKind()
{
    StoreBase(rule_);
    rule_.points = ListedPoints();
    rule_.inRegion = RadioA();
    rule_.limit = StoredSpeed();
    rule_.over = StoredOver();
}
