#include "rules/ui/CRuleLineDlg.h"

namespace {

const CRuleDlg::Layout kLayout = {194, "线路规则", 461, 290, 1095, "线路设置", "靠近报警", "离开报警", true, 1107, "速度:", 1108, 1109, 2, false};

} // namespace

CRuleLineDlg::CRuleLineDlg(QWidget* parent) : CRuleDlg(kLayout, parent)
{
    SetRule(rule_);
}

void CRuleLineDlg::SetRule(const LineRule& rule)
{
    rule_ = rule;
    LoadBase(rule);
    LoadPoints(rule.points);
    LoadDistance(rule.distance);
    LoadRadioA(!rule.leave);
    LoadSpeed(rule.limit, rule.over);
}

void CRuleLineDlg::StoreKind()
{
    StoreBase(rule_);
    rule_.points = ListedPoints();
    rule_.distance = StoredDistance();
    rule_.leave = !RadioA();
    rule_.limit = StoredSpeed();
    rule_.over = StoredOver();
}
