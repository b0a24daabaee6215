#include "rules/ui/CRulePointDlg.h"

namespace {

const CRuleDlg::Layout kLayout = {189, "定点规则", 316, 350, 1095, "定点设置", "靠近报警", "离开报警", true, 0, nullptr, 0, 0, 1, true};

} // namespace

CRulePointDlg::CRulePointDlg(QWidget* parent) : CRuleDlg(kLayout, parent)
{
    SetRule(rule_);
}

void CRulePointDlg::SetRule(const PointRule& rule)
{
    rule_ = rule;
    LoadBase(rule);
    LoadPoints(rule.points);
    LoadDistance(rule.distance);
    LoadRadioA(rule.near);
}

void CRulePointDlg::StoreKind()
{
    StoreBase(rule_);
    rule_.points = ListedPoints();
    rule_.distance = StoredDistance();
    rule_.near = RadioA();
}
