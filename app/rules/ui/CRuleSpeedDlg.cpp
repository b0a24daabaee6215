#include "rules/ui/CRuleSpeedDlg.h"

namespace {

const CRuleDlg::Layout kLayout = {190, "速度规则", 316, 281, 1081, nullptr, nullptr, nullptr, false, 1095, "速度阀值(km/h):", 1096, 1097, 0, false};

} // namespace

CRuleSpeedDlg::CRuleSpeedDlg(QWidget* parent) : CRuleDlg(kLayout, parent)
{
    SetRule(rule_);
}

void CRuleSpeedDlg::SetRule(const SpeedRule& rule)
{
    rule_ = rule;
    LoadBase(rule);
    LoadSpeed(rule.limit, rule.over);
}

void CRuleSpeedDlg::StoreKind()
{
    StoreBase(rule_);
    rule_.limit = StoredSpeed();
    rule_.over = StoredOver();
}
