#include "rules/ui/CRulePane.h"

#include "util/GuidHelpers.h"
#include "rules/LineRule.h"
#include "rules/PointRule.h"
#include "rules/RegionRule.h"
#include "rules/RuleRegistry.h"
#include "rules/SpeedRule.h"
#include "rules/ui/CRuleLineDlg.h"
#include "rules/ui/CRulePointDlg.h"
#include "rules/ui/CRuleRegionDlg.h"
#include "rules/ui/CRuleSpeedDlg.h"
#include "rules/ui/CStopAlarmDlg.h"
#include "rules/ui/CTriggerSheet.h"
#include "rules/ui/ModalRun.h"
#include "rules/ui/RuleList.h"
#include "ui/base/MessageBox.h"
#include "ui/base/QtText.h"
#include "ui/base/StringTable.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kToolbarId = 191;
constexpr int kListId = 123;
constexpr int kSearchId = 120;
constexpr int kLabelId = 110;
constexpr int kAddSpeed = 32924;
constexpr int kAddPoint = 32925;
constexpr int kAddLine = 32926;
constexpr int kAddRegion = 32927;
constexpr int kEdit = 128;
constexpr int kDelete = 129;
constexpr int kClear = 130;
constexpr int kLinkage = 204;
constexpr int kStopAlarm = 32972;
constexpr int kSignalLost = 32973;

// A new rule of the kind: every day on, no time span, the kind's defaults.
template <typename Kind>
std::shared_ptr<Kind> NewRule(const std::string& id)
{
    auto rule = std::make_shared<Kind>();
    rule->id = id;
    rule->alarmCount = 3;
    return rule;
}

} // namespace

QString RuleTypeText(std::uint32_t type)
{
    switch (type) {
    case kSpeedRuleType:
        return LoadStringId(191);
    case kRegionRuleType:
        return LoadStringId(194);
    case kLineRuleType:
        return LoadStringId(193);
    case kPointRuleType:
        return LoadStringId(192);
    default:
        return LoadStringId(195);
    }
}

CRulePane::CRulePane(RulePaneParts parts, QWidget* parent)
    : QWidget(parent), parts_(std::move(parts)), post_(std::make_shared<WindowPost>(this))
{
    setObjectName(QStringLiteral("RulePane"));
    toolbar_ = new QToolBar(this);
    toolbar_->setObjectName(QStringLiteral("Toolbar%1").arg(kToolbarId));
    toolbar_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    toolbar_->setIconSize(QSize(16, 16));

    auto command = [this](QMenu* menu, int id, const QString& text) {
        QAction* action = menu ? menu->addAction(text) : toolbar_->addAction(text);
        action->setData(id);
        connect(action, &QAction::triggered, this, [this, id] { RunCommand(id); });
        actions_[id] = action;
        return action;
    };
    auto dropDown = [this](const QString& text, QMenu* menu) {
        auto* button = new QToolButton(toolbar_);
        button->setText(text);
        button->setPopupMode(QToolButton::InstantPopup);
        button->setMenu(menu);
        toolbar_->addWidget(button);
    };
    auto* addMenu = new QMenu(U("添加规则"), this);
    command(addMenu, kAddSpeed, U("添加速度报警"));
    command(addMenu, kAddPoint, U("添加定点报警"));
    command(addMenu, kAddLine, U("添加线路报警"));
    command(addMenu, kAddRegion, U("添加区域报警"));
    dropDown(LoadStringId(121), addMenu);
    command(nullptr, kEdit, LoadStringId(130));
    command(nullptr, kDelete, LoadStringId(131));
    command(nullptr, kClear, LoadStringId(132));
    command(nullptr, kLinkage, LoadStringId(218));
    auto* globalMenu = new QMenu(U("全局报警配置"), this);
    command(globalMenu, kStopAlarm, U("停车报警"));
    command(globalMenu, kSignalLost, U("信号丢失报警"));
    dropDown(U("全局报警配置"), globalMenu);
    toolbar_->addSeparator();
    auto* label = new QLabel(LoadStringId(105), toolbar_);
    label->setObjectName(QStringLiteral("Label%1").arg(kLabelId));
    toolbar_->addWidget(label);
    search_ = new QLineEdit(toolbar_);
    search_->setObjectName(QStringLiteral("Edit%1").arg(kSearchId));
    search_->setFixedWidth(100);
    toolbar_->addWidget(search_);
    // The search box narrows the list to the rules whose names hold its text.
    connect(search_, &QLineEdit::textChanged, this, [this] { RefreshRules(); });

    list_ = new RuleList(kListId, this);
    list_->AddColumn(LoadStringId(126), 150);
    list_->AddColumn(LoadStringId(127), 150);
    connect(list_, &RuleList::itemSelectionChanged, this, [this] { UpdateCommands(); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolbar_);
    layout->addWidget(list_, 1);
    RefreshRules();
}

CRulePane::~CRulePane()
{
    post_->Detach();
}

QAction* CRulePane::CommandAction(int id) const
{
    const auto found = actions_.find(id);
    return found == actions_.end() ? nullptr : found->second;
}

void CRulePane::UpdateCommands()
{
    const bool idle = pending_ == 0 && parts_.registry && parts_.changes;
    const bool selected = list_->FirstSelected() >= 0;
    for (int id : {kAddSpeed, kAddPoint, kAddLine, kAddRegion, kClear})
        actions_[id]->setEnabled(idle);
    for (int id : {kEdit, kDelete})
        actions_[id]->setEnabled(idle && selected);
    actions_[kLinkage]->setEnabled(parts_.linkage && selected);
    actions_[kStopAlarm]->setEnabled(parts_.stopAlarm != nullptr);
    actions_[kSignalLost]->setEnabled(false); // no alarm of that kind exists yet
}

void CRulePane::RefreshRules()
{
    list_->setUpdatesEnabled(false);
    list_->RemoveRows();
    const QString filter = search_->text();
    if (parts_.registry) {
        for (const auto& rule : parts_.registry->ListRules()) {
            const QString name = AnsiToQString(rule->name);
            if (!filter.isEmpty() && !name.contains(filter, Qt::CaseInsensitive))
                continue;
            list_->AddRow({name, RuleTypeText(rule->type)}, rule->id);
        }
    }
    list_->setUpdatesEnabled(true);
    UpdateCommands();
}

bool CRulePane::RunCommand(int id)
{
    QAction* action = CommandAction(id);
    UpdateCommands();
    if (!action || !action->isEnabled())
        return false;
    switch (id) {
    case kAddSpeed:
        AddRule(kSpeedRuleType);
        break;
    case kAddPoint:
        AddRule(kPointRuleType);
        break;
    case kAddLine:
        AddRule(kLineRuleType);
        break;
    case kAddRegion:
        AddRule(kRegionRuleType);
        break;
    case kEdit:
        EditRule();
        break;
    case kDelete:
        DeleteRule();
        break;
    case kClear:
        ClearRules();
        break;
    case kLinkage:
        OpenLinkage();
        break;
    case kStopAlarm:
        OpenStopAlarm();
        break;
    default:
        return false;
    }
    return true;
}

// --- Changes ---

RuleChanges::Done CRulePane::WhenDone()
{
    ++pending_;
    UpdateCommands();
    // Runs on the rule worker; the pane hears of it through its post handle, which refuses once
    // the pane is gone.
    return [post = post_, this](RuleChangeResult result) {
        post->Post([this, result] {
            --pending_;
            RefreshRules();
            if (result != RuleChangeResult::Done)
                ShowMessage(AnsiToQString(RuleChangeMessage(result)), MB_OK | MB_ICONEXCLAMATION);
        });
    };
}

void CRulePane::Started(RuleChangeResult result)
{
    if (result == RuleChangeResult::Done)
        return;
    --pending_;
    UpdateCommands();
    ShowMessage(AnsiToQString(RuleChangeMessage(result)), MB_OK | MB_ICONSTOP);
}

std::shared_ptr<const Rule> CRulePane::SelectedRule() const
{
    const int row = list_->FirstSelected();
    if (row < 0 || !list_->HasData(row) || !parts_.registry)
        return nullptr;
    return parts_.registry->FindRule(list_->Data(row));
}

bool CRulePane::PickPoints(std::uint32_t kind, std::vector<GeoPoint>& points, QWidget* parent)
{
    CRuleMapPointDlg picker(kind, parts_.mapSettings(), parent);
    picker.points = points;
    if (RunModal(picker) != QDialog::Accepted)
        return false;
    points = picker.points;
    return true;
}

template <typename Dialog>
void CRulePane::PreparePicker(Dialog& dialog)
{
    if (parts_.mapSettings)
        dialog.SetPointPicker([this](std::uint32_t kind, std::vector<GeoPoint>& points, QWidget* parent) {
            return PickPoints(kind, points, parent);
        });
}

namespace {

// Runs the kind's dialog on a copy of `rule`; the edited copy, or null when it did not end
// with OK.
template <typename Kind, typename Dialog, typename Prepare>
std::shared_ptr<const Rule> RunRuleDialog(const Kind& rule, QWidget* parent, Prepare prepare)
{
    Dialog dialog(parent);
    prepare(dialog);
    dialog.SetRule(rule);
    if (RunModal(dialog) != QDialog::Accepted)
        return nullptr;
    return std::make_shared<Kind>(dialog.GetRule());
}

} // namespace

void CRulePane::AddRule(std::uint32_t kind)
{
    const std::string id = parts_.newId ? parts_.newId() : NewUuidText();
    auto prepare = [this](auto& dialog) { PreparePicker(dialog); };
    std::shared_ptr<const Rule> edited;
    switch (kind) {
    case kSpeedRuleType:
        edited = RunRuleDialog<SpeedRule, CRuleSpeedDlg>(*NewRule<SpeedRule>(id), this, prepare);
        break;
    case kPointRuleType:
        edited = RunRuleDialog<PointRule, CRulePointDlg>(*NewRule<PointRule>(id), this, prepare);
        break;
    case kLineRuleType:
        edited = RunRuleDialog<LineRule, CRuleLineDlg>(*NewRule<LineRule>(id), this, prepare);
        break;
    case kRegionRuleType:
        edited = RunRuleDialog<RegionRule, CRuleRegionDlg>(*NewRule<RegionRule>(id), this, prepare);
        break;
    default:
        return;
    }
    if (!edited)
        return;
    Started(parts_.changes->AddRule(edited, WhenDone()));
}

void CRulePane::EditRule()
{
    const std::shared_ptr<const Rule> rule = SelectedRule();
    if (!rule)
        return;
    auto prepare = [this](auto& dialog) { PreparePicker(dialog); };
    std::shared_ptr<const Rule> edited;
    // By the rule's type: a rule of no kind is not edited.
    const Rule* any = rule.get();
    switch (rule->type) {
    case kSpeedRuleType:
        if (const auto* speed = dynamic_cast<const SpeedRule*>(any))
            edited = RunRuleDialog<SpeedRule, CRuleSpeedDlg>(*speed, this, prepare);
        break;
    case kPointRuleType:
        if (const auto* point = dynamic_cast<const PointRule*>(any))
            edited = RunRuleDialog<PointRule, CRulePointDlg>(*point, this, prepare);
        break;
    case kLineRuleType:
        if (const auto* line = dynamic_cast<const LineRule*>(any))
            edited = RunRuleDialog<LineRule, CRuleLineDlg>(*line, this, prepare);
        break;
    case kRegionRuleType:
        if (const auto* region = dynamic_cast<const RegionRule*>(any))
            edited = RunRuleDialog<RegionRule, CRuleRegionDlg>(*region, this, prepare);
        break;
    default:
        break;
    }
    if (!edited)
        return;
    Started(parts_.changes->EditRule(edited, WhenDone()));
}

void CRulePane::DeleteRule()
{
    if (list_->FirstSelected() < 0)
        return;
    if (ShowMessageId(MB_YESNO | MB_ICONQUESTION, 134) != IDYES)
        return;
    const std::shared_ptr<const Rule> rule = SelectedRule();
    if (!rule)
        return;
    Started(parts_.changes->DeleteRule(rule, WhenDone()));
}

void CRulePane::ClearRules()
{
    if (ShowMessageId(MB_YESNO | MB_ICONQUESTION, 134) != IDYES)
        return;
    Started(parts_.changes->ClearRules(WhenDone()));
}

void CRulePane::OpenLinkage()
{
    const int row = list_->FirstSelected();
    if (row < 0 || !list_->HasData(row) || !parts_.linkage)
        return;
    CTriggerSheet sheet(*parts_.linkage, list_->Data(row), this);
    RunModal(sheet);
}

void CRulePane::OpenStopAlarm()
{
    if (!parts_.stopAlarm)
        return;
    CStopAlarmDlg dialog(*parts_.stopAlarm, this);
    RunModal(dialog);
}
