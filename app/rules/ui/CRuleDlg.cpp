#include "rules/ui/CRuleDlg.h"

#include "rules/ui/DialogUnits.h"
#include "rules/ui/RuleList.h"
#include "ui/base/MessageBox.h"
#include "ui/base/QtText.h"
#include "ui/base/ResourceIds.h"
#include "ui/base/StringTable.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <cmath>

namespace {

constexpr int kNameId = 1068;
constexpr int kCountId = 1080;
constexpr int kStartId = 1082;
constexpr int kEndId = 1083;
constexpr int kAddSpanId = 1084;
constexpr int kModifySpanId = 1085;
constexpr int kDeleteSpanId = 1086;
constexpr int kClearSpansId = 1087;
constexpr int kFirstWeekBoxId = 1088;
constexpr int kPointAddId = 1096;
constexpr int kPointModifyId = 1097;
constexpr int kLongitudeId = 1098;
constexpr int kLatitudeId = 1099;
constexpr int kPickId = 1100;
constexpr int kPointDeleteId = 1101;
constexpr int kPointClearId = 1102;
constexpr int kPointListId = 1103;
constexpr int kRadioAId = 1104;
constexpr int kRadioBId = 1105;
constexpr int kDistanceId = 1106;
constexpr int kNameMax = 64;
constexpr unsigned kCountMax = 10000;
constexpr double kSpeedMax = 500;

const char* const kWeekDays[7] = {"周日", "周一", "周二", "周三", "周四", "周五", "周六"};

QPushButton* Button(int id, const char* text, QWidget* parent)
{
    auto* button = new QPushButton(U(text), parent);
    button->setObjectName(QStringLiteral("Button%1").arg(id));
    button->setAutoDefault(false);
    return button;
}

QLineEdit* Edit(int id, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QStringLiteral("Edit%1").arg(id));
    return edit;
}

QRadioButton* Radio(int id, const char* text, QWidget* parent)
{
    auto* radio = new QRadioButton(U(text), parent);
    radio->setObjectName(QStringLiteral("Radio%1").arg(id));
    return radio;
}

QTimeEdit* TimePicker(int id, QTime time, QWidget* parent)
{
    auto* picker = new QTimeEdit(time, parent);
    picker->setObjectName(QStringLiteral("Time%1").arg(id));
    picker->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    return picker;
}

void Refuse(const QString& text)
{
    ShowMessage(text, MB_OK | MB_ICONEXCLAMATION);
}

void RefuseId(int stringId)
{
    ShowMessageId(MB_OK | MB_ICONEXCLAMATION, stringId);
}

QString TimeText(int hour, int minute, int second)
{
    return QString::asprintf("%02d:%02d:%02d", hour, minute, second);
}

QString Coordinate(double value)
{
    return QString::number(value, 'f', 6); // "%0.6f", whatever the locale
}

// The framework's refusals of a value that does not read, in its own words.
bool ReadWhole(QLineEdit* edit, unsigned low, unsigned high, bool ranged, unsigned& value)
{
    bool ok = false;
    const qulonglong read = edit->text().trimmed().toULongLong(&ok);
    if (!ok || (ranged && (read < low || read > high)) || read > 0xFFFFFFFFull) {
        Refuse(ranged ? U("请输入一个介于 %1 和 %2 之间的整数。").arg(low).arg(high) : U("请输入一个整数。"));
        edit->setFocus();
        edit->selectAll();
        return false;
    }
    value = static_cast<unsigned>(read);
    return true;
}

bool ReadNumber(QLineEdit* edit, bool ranged, double low, double high, double& value)
{
    bool ok = false;
    const double read = edit->text().trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(read) || (ranged && (read < low || read > high))) {
        Refuse(ranged ? U("请输入一个介于 %1 和 %2 之间的数字。").arg(low).arg(high) : U("请输入一个数字。"));
        edit->setFocus();
        edit->selectAll();
        return false;
    }
    value = read;
    return true;
}

} // namespace

CRuleDlg::CRuleDlg(const Layout& layout, QWidget* parent) : QDialog(parent), layout_(layout)
{
    setObjectName(QStringLiteral("Dialog%1").arg(layout.dialogId));
    setWindowTitle(U(layout.title));
    resize(DluSize(layout.width, layout.height));

    auto* columns = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    BuildBasicGroup(left);
    BuildTimeGroup(left);
    columns->addLayout(left, 1);
    auto* right = left;
    if (layout.pointGroup && layout.speedEditId) {
        // The line and region dialogs are wide: their point settings stand in a second column.
        right = new QVBoxLayout;
        columns->addLayout(right, 1);
    }
    if (layout.pointGroup)
        BuildPointGroup(right);
    if (layout.speedEditId)
        BuildSpeedGroup(right);

    auto* save = new QPushButton(U("保存"), this);
    save->setObjectName(QStringLiteral("Button%1").arg(IDOK));
    save->setDefault(true);
    auto* cancel = new QPushButton(U("取消"), this);
    cancel->setObjectName(QStringLiteral("Button%1").arg(IDCANCEL));
    cancel->setAutoDefault(false);
    connect(save, &QPushButton::clicked, this, &CRuleDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &CRuleDlg::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(save);
    buttons->addWidget(cancel);

    auto* whole = new QVBoxLayout(this);
    whole->addLayout(columns, 1);
    whole->addLayout(buttons);
}

void CRuleDlg::BuildBasicGroup(QVBoxLayout* column)
{
    auto* group = new QGroupBox(U("基本信息"), this);
    auto* grid = new QGridLayout(group);
    name_ = Edit(kNameId, group);
    count_ = Edit(kCountId, group);
    grid->addWidget(new QLabel(U("名称:"), group), 0, 0);
    grid->addWidget(name_, 0, 1);
    grid->addWidget(new QLabel(U("报警次数:"), group), 1, 0);
    grid->addWidget(count_, 1, 1);
    column->addWidget(group);
}

void CRuleDlg::BuildTimeGroup(QVBoxLayout* column)
{
    auto* group = new QGroupBox(U("时间设置"), this);
    auto* grid = new QGridLayout(group);
    spanList_ = new RuleList(layout_.spanListId, group);
    spanList_->setSelectionMode(QAbstractItemView::SingleSelection);
    spanList_->AddColumn(LoadStringId(122), 100);
    spanList_->AddColumn(LoadStringId(123), 100);
    grid->addWidget(spanList_, 0, 0, 1, 4);
    start_ = TimePicker(kStartId, QTime(0, 0, 0), group);
    end_ = TimePicker(kEndId, QTime(23, 59, 59), group);
    grid->addWidget(new QLabel(U("开始时间:"), group), 1, 0);
    grid->addWidget(start_, 1, 1);
    grid->addWidget(new QLabel(U("结束时间:"), group), 1, 2);
    grid->addWidget(end_, 1, 3);
    auto* buttons = new QHBoxLayout;
    QPushButton* add = Button(kAddSpanId, "增加", group);
    QPushButton* modify = Button(kModifySpanId, "修改", group);
    QPushButton* remove = Button(kDeleteSpanId, "删除", group);
    QPushButton* clear = Button(kClearSpansId, "清除", group);
    for (QPushButton* button : {add, modify, remove, clear})
        buttons->addWidget(button);
    grid->addLayout(buttons, 2, 0, 1, 4);
    connect(add, &QPushButton::clicked, this, &CRuleDlg::OnAddSpan);
    connect(modify, &QPushButton::clicked, this, &CRuleDlg::OnModifySpan);
    connect(remove, &QPushButton::clicked, this, &CRuleDlg::OnDeleteSpan);
    connect(clear, &QPushButton::clicked, this, &CRuleDlg::OnClearSpans);
    // The week boxes are kept but never shown: a rule's days are not edited here.
    for (int day = 0; day < 7; ++day) {
        week_[day] = new QCheckBox(U(kWeekDays[day]), group);
        week_[day]->setObjectName(QStringLiteral("Check%1").arg(kFirstWeekBoxId + day));
        week_[day]->hide();
    }
    column->addWidget(group, 1);
}

void CRuleDlg::BuildPointGroup(QVBoxLayout* column)
{
    auto* group = new QGroupBox(U(layout_.pointGroup), this);
    auto* grid = new QGridLayout(group);
    pointList_ = new RuleList(kPointListId, group);
    pointList_->setSelectionMode(QAbstractItemView::SingleSelection);
    pointList_->AddColumn(LoadStringId(138), 100);
    pointList_->AddColumn(LoadStringId(139), 100);
    grid->addWidget(pointList_, 0, 0, 1, 4);
    longitude_ = Edit(kLongitudeId, group);
    latitude_ = Edit(kLatitudeId, group);
    longitude_->setText(Coordinate(0));
    latitude_->setText(Coordinate(0));
    grid->addWidget(new QLabel(U("经度:"), group), 1, 0);
    grid->addWidget(longitude_, 1, 1);
    grid->addWidget(new QLabel(U("纬度:"), group), 1, 2);
    grid->addWidget(latitude_, 1, 3);
    auto* buttons = new QHBoxLayout;
    QPushButton* pick = Button(kPickId, "地图\n选取", group);
    pick->setMinimumHeight(pick->sizeHint().height());
    pick->setEnabled(false);
    pick_ = pick;
    QPushButton* add = Button(kPointAddId, "增加", group);
    QPushButton* modify = Button(kPointModifyId, "修改", group);
    QPushButton* remove = Button(kPointDeleteId, "删除", group);
    QPushButton* clear = Button(kPointClearId, "清除", group);
    for (QPushButton* button : {pick, add, modify, remove, clear})
        buttons->addWidget(button);
    grid->addLayout(buttons, 2, 0, 1, 4);
    radioA_ = Radio(kRadioAId, layout_.radioA, group);
    radioB_ = Radio(kRadioBId, layout_.radioB, group);
    grid->addWidget(radioA_, 3, 0, 1, 2);
    grid->addWidget(radioB_, 3, 2, 1, 2);
    if (layout_.distance) {
        distance_ = Edit(kDistanceId, group);
        grid->addWidget(new QLabel(U("误差距离(米):"), group), 4, 0, 1, 2);
        grid->addWidget(distance_, 4, 2, 1, 2);
    }
    connect(pick, &QPushButton::clicked, this, &CRuleDlg::OnPickPoints);
    connect(add, &QPushButton::clicked, this, &CRuleDlg::OnAddPoint);
    connect(modify, &QPushButton::clicked, this, &CRuleDlg::OnModifyPoint);
    connect(remove, &QPushButton::clicked, this, &CRuleDlg::OnDeletePoint);
    connect(clear, &QPushButton::clicked, this, &CRuleDlg::OnClearPoints);
    column->addWidget(group, 1);
}

void CRuleDlg::BuildSpeedGroup(QVBoxLayout* column)
{
    auto* group = new QGroupBox(U("速度设置"), this);
    auto* grid = new QGridLayout(group);
    speed_ = Edit(layout_.speedEditId, group);
    over_ = Radio(layout_.overId, "超速报警", group);
    under_ = Radio(layout_.underId, "低速报警", group);
    grid->addWidget(new QLabel(U(layout_.speedCaption), group), 0, 0);
    grid->addWidget(speed_, 0, 1);
    grid->addWidget(over_, 1, 0);
    grid->addWidget(under_, 1, 1);
    column->addWidget(group);
}

void CRuleDlg::SetPointPicker(PointPicker picker)
{
    picker_ = std::move(picker);
    if (pick_)
        pick_->setEnabled(static_cast<bool>(picker_));
}

// --- Values ---

void CRuleDlg::LoadBase(const Rule& rule)
{
    name_->setText(AnsiToQString(rule.name));
    count_->setText(QString::number(rule.alarmCount));
    spans_ = rule.spans;
    RebuildSpans();
    for (int day = 0; day < 7; ++day)
        week_[day]->setChecked(rule.IsDayOn(day));
}

void CRuleDlg::StoreBase(Rule& rule) const
{
    rule.name = QStringToAnsi(name_->text());
    rule.alarmCount = static_cast<std::int32_t>(count_->text().trimmed().toUInt());
    rule.spans = spans_;
    // A day whose box still says what its character said keeps that character, so a week text
    // the dialogs cannot show survives the edit.
    for (int day = 0; day < 7; ++day)
        rule.SetDayOn(day, week_[day]->isChecked());
}

void CRuleDlg::LoadPoints(const std::vector<GeoPoint>& points)
{
    if (!pointList_)
        return;
    pointList_->RemoveRows();
    for (const GeoPoint& point : points)
        pointList_->AddRow({Coordinate(point.x), Coordinate(point.y)});
}

std::vector<GeoPoint> CRuleDlg::ListedPoints() const
{
    std::vector<GeoPoint> points;
    if (!pointList_)
        return points;
    for (int row = 0; row < pointList_->rowCount(); ++row)
        points.push_back(GeoPoint{pointList_->Text(row, 0).toDouble(), pointList_->Text(row, 1).toDouble()});
    return points;
}

void CRuleDlg::LoadDistance(double kilometres)
{
    if (distance_)
        distance_->setText(QString::number(static_cast<unsigned>(std::lround(std::max(0.0, kilometres) * 1000))));
}

double CRuleDlg::StoredDistance() const
{
    return distance_ ? distance_->text().trimmed().toUInt() / 1000.0 : 0.0;
}

void CRuleDlg::LoadSpeed(double limit, bool over)
{
    if (!speed_)
        return;
    speed_->setText(QString::number(limit));
    over_->setChecked(over);
    under_->setChecked(!over);
}

double CRuleDlg::StoredSpeed() const
{
    return speed_ ? speed_->text().trimmed().toDouble() : 0.0;
}

bool CRuleDlg::StoredOver() const
{
    return over_ && over_->isChecked();
}

void CRuleDlg::LoadRadioA(bool checked)
{
    if (!radioA_)
        return;
    radioA_->setChecked(checked);
    radioB_->setChecked(!checked);
}

bool CRuleDlg::RadioA() const
{
    return radioA_ && radioA_->isChecked();
}

bool CRuleDlg::Exchange()
{
    if (name_->text().size() > kNameMax) {
        Refuse(U("请输入不超过 %1 个字符。").arg(kNameMax));
        name_->setFocus();
        return false;
    }
    unsigned whole = 0;
    double number = 0;
    if (!ReadWhole(count_, 0, kCountMax, true, whole))
        return false;
    if (speed_ && !ReadNumber(speed_, true, 0, kSpeedMax, number))
        return false;
    if (longitude_ && (!ReadNumber(longitude_, false, 0, 0, number) || !ReadNumber(latitude_, false, 0, 0, number)))
        return false;
    if (distance_ && !ReadWhole(distance_, 0, 0, false, whole))
        return false;
    return true;
}

// --- Time spans ---

void CRuleDlg::RebuildSpans()
{
    spanList_->RemoveRows();
    for (const RuleTimeSpan& span : spans_)
        spanList_->AddRow({TimeText(span.startHour, span.startMinute, span.startSecond),
                           TimeText(span.endHour, span.endMinute, span.endSecond)});
}

bool CRuleDlg::TimesValid()
{
    // Whole seconds: equal within half a second is equal.
    if (start_->time() >= end_->time()) {
        RefuseId(133);
        return false;
    }
    return true;
}

void CRuleDlg::OnAddSpan()
{
    Exchange(); // shown, but the span is still added
    if (!TimesValid())
        return;
    if (!spans_.empty()) {
        RefuseId(61216);
        return;
    }
    const QTime start = start_->time();
    const QTime end = end_->time();
    spans_.push_back(RuleTimeSpan{start.hour(), start.minute(), start.second(), end.hour(), end.minute(), end.second()});
    RebuildSpans();
}

void CRuleDlg::OnModifySpan()
{
    Exchange();
    if (!TimesValid())
        return;
    const int row = spanList_->FirstSelected();
    if (row < 0) {
        RefuseId(115);
        return;
    }
    const QTime start = start_->time();
    const QTime end = end_->time();
    spans_[static_cast<std::size_t>(row)] =
        RuleTimeSpan{start.hour(), start.minute(), start.second(), end.hour(), end.minute(), end.second()};
    RebuildSpans();
}

void CRuleDlg::OnDeleteSpan()
{
    const int row = spanList_->FirstSelected();
    if (row < 0) {
        RefuseId(115);
        return;
    }
    spans_.erase(spans_.begin() + row);
    RebuildSpans();
}

void CRuleDlg::OnClearSpans()
{
    spans_.clear();
    RebuildSpans();
}

// --- Points ---

void CRuleDlg::OnAddPoint()
{
    Exchange();
    if (layout_.singlePoint && pointList_->rowCount() >= 1) {
        Refuse(U("只能添加一个定点！"));
        return;
    }
    std::vector<GeoPoint> points = ListedPoints();
    points.push_back(GeoPoint{longitude_->text().trimmed().toDouble(), latitude_->text().trimmed().toDouble()});
    LoadPoints(points);
}

void CRuleDlg::OnModifyPoint()
{
    Exchange();
    const int row = pointList_->FirstSelected();
    if (row < 0) {
        RefuseId(115);
        return;
    }
    std::vector<GeoPoint> points = ListedPoints();
    points[static_cast<std::size_t>(row)] =
        GeoPoint{longitude_->text().trimmed().toDouble(), latitude_->text().trimmed().toDouble()};
    LoadPoints(points);
}

void CRuleDlg::OnDeletePoint()
{
    const int row = pointList_->FirstSelected();
    if (row < 0) {
        RefuseId(115);
        return;
    }
    std::vector<GeoPoint> points = ListedPoints();
    points.erase(points.begin() + row);
    LoadPoints(points);
}

void CRuleDlg::OnClearPoints()
{
    LoadPoints({});
}

void CRuleDlg::OnPickPoints()
{
    if (!picker_)
        return;
    std::vector<GeoPoint> points = ListedPoints();
    if (picker_(Kind(), points, this))
        LoadPoints(points);
}

void CRuleDlg::accept()
{
    if (!Exchange())
        return;
    if (name_->text().isEmpty()) {
        RefuseId(135);
        return;
    }
    if (spans_.empty()) {
        RefuseId(136);
        return;
    }
    if (pointList_ && static_cast<std::size_t>(pointList_->rowCount()) < layout_.minimumPoints) {
        RefuseId(137);
        return;
    }
    StoreKind();
    QDialog::accept();
}
