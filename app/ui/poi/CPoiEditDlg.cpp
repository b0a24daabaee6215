#include "ui/poi/CPoiEditDlg.h"

#include "storage/poi/PoiRegistry.h"
#include "ui/base/MessageBox.h"
#include "ui/base/QtText.h"
#include "ui/base/ResourceIds.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kSearchId = 1129;
constexpr int kExpandId = 1128;
constexpr int kNameId = 1124;
constexpr int kLongitudeId = 1125;
constexpr int kLatitudeId = 1126;
constexpr int kTypeId = 1130;
constexpr int kAddId = 1131;
constexpr int kModifyId = 1133;
constexpr int kDeleteId = 1132;
constexpr int kPickId = 1134;
constexpr int kRefreshId = 1135;

QString Name(const char* kind, int id)
{
    return QString::fromLatin1(kind) + QString::number(id);
}

} // namespace

bool ParseCoordinate(const QString& text, double limit, double& degrees)
{
    bool ok = false;
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(value) || value < -limit || value > limit)
        return false;
    degrees = value;
    return true;
}

CPoiEditDlg::CPoiEditDlg(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CPoiEditDlg%1").arg(res::IDD_POI_EDIT));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(U("搜索:"), this));
    search_ = new QLineEdit(this);
    search_->setObjectName(Name("Edit", kSearchId));
    searchRow->addWidget(search_, 1);
    expand_ = new QPushButton(U("▼"), this);
    expand_->setObjectName(Name("Button", kExpandId));
    expand_->setFixedWidth(28);
    searchRow->addWidget(expand_);
    layout->addLayout(searchRow);

    details_ = new QWidget(this);
    auto* grid = new QGridLayout(details_);
    grid->setContentsMargins(0, 0, 0, 0);
    auto addEdit = [&](int row, const char* label, int id) {
        grid->addWidget(new QLabel(U(label), details_), row, 0);
        auto* edit = new QLineEdit(details_);
        edit->setObjectName(Name("Edit", id));
        grid->addWidget(edit, row, 1, 1, 2);
        return edit;
    };
    name_ = addEdit(0, "名称:", kNameId);
    longitude_ = addEdit(1, "经度:", kLongitudeId);
    latitude_ = addEdit(2, "纬度:", kLatitudeId);
    grid->addWidget(new QLabel(U("类型:"), details_), 3, 0);
    types_ = new QComboBox(details_);
    types_->setObjectName(Name("Combo", kTypeId));
    grid->addWidget(types_, 3, 1, 1, 2);
    pick_ = new QPushButton(U("地图\n选取"), details_);
    pick_->setObjectName(Name("Button", kPickId));
    pick_->setCheckable(true);
    pick_->setMinimumHeight(44);
    grid->addWidget(pick_, 0, 3, 2, 1);
    auto* refresh = new QPushButton(U("刷新地图"), details_);
    refresh->setObjectName(Name("Button", kRefreshId));
    grid->addWidget(refresh, 2, 3);
    auto* buttons = new QHBoxLayout;
    for (auto [id, text] : {std::pair{kAddId, "增加"}, std::pair{kModifyId, "修改"}, std::pair{kDeleteId, "删除"}}) {
        auto* button = new QPushButton(U(text), details_);
        button->setObjectName(Name("Button", id));
        buttons->addWidget(button);
    }
    grid->addLayout(buttons, 4, 0, 1, 4);
    layout->addWidget(details_);
    layout->addStretch(1);
    details_->setVisible(false);

    connect(expand_, &QPushButton::clicked, this, [this] { ToggleExpand(); });
    connect(search_, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (handlers_.search)
            handlers_.search(text);
    });
    connect(Button(kAddId), &QPushButton::clicked, this, [this] { Run(handlers_.add); });
    connect(Button(kModifyId), &QPushButton::clicked, this, [this] { Run(handlers_.modify); });
    connect(Button(kDeleteId), &QPushButton::clicked, this, [this] { Run(handlers_.remove); });
    connect(refresh, &QPushButton::clicked, this, [this] { Run(handlers_.refreshMap); });
    connect(pick_, &QPushButton::clicked, this, [this](bool on) {
        if (handlers_.pickOnMap)
            handlers_.pickOnMap(on);
    });
}

CPoiEditDlg::~CPoiEditDlg()
{
    ClearTypeCombo();
}

QPushButton* CPoiEditDlg::Button(int id) const
{
    return findChild<QPushButton*>(Name("Button", id));
}

void CPoiEditDlg::Run(const std::function<void()>& handler) const
{
    if (handler)
        handler();
}

void CPoiEditDlg::FillTypeCombo(const PoiRegistry& registry)
{
    ClearTypeCombo();
    std::vector<PoiType> types;
    registry.ListPoiTypes(types);
    std::vector<std::pair<QString, std::string>> entries;
    for (const PoiType& type : types)
        entries.emplace_back(AnsiToQString(type.name), type.id);
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return QString::localeAwareCompare(a.first, b.first) < 0; });
    for (const auto& [name, id] : entries)
        types_->addItem(name, QString::fromStdString(id));
    types_->setCurrentIndex(-1);
}

void CPoiEditDlg::ClearTypeCombo()
{
    if (types_)
        types_->clear();
}

std::string CPoiEditDlg::GetTypeId() const
{
    const int index = types_->currentIndex();
    return index < 0 ? std::string() : types_->itemData(index).toString().toStdString();
}

void CPoiEditDlg::SelectType(const std::string& typeId)
{
    const int index = types_->findData(QString::fromStdString(typeId));
    if (index >= 0)
        types_->setCurrentIndex(index);
}

bool CPoiEditDlg::ReadValues(QString& name, double& longitude, double& latitude) const
{
    if (!ParseCoordinate(longitude_->text(), 180, longitude)) {
        ShowMessage(U("经度: 请输入一个介于 -180 和 180 之间的数字."), MB_OK | MB_ICONEXCLAMATION);
        longitude_->setFocus();
        return false;
    }
    if (!ParseCoordinate(latitude_->text(), 90, latitude)) {
        ShowMessage(U("纬度: 请输入一个介于 -90 和 90 之间的数字."), MB_OK | MB_ICONEXCLAMATION);
        latitude_->setFocus();
        return false;
    }
    name = name_->text();
    return true;
}

void CPoiEditDlg::ShowValues(const QString& name, double longitude, double latitude)
{
    name_->setText(name);
    ShowCoordinates(longitude, latitude);
}

void CPoiEditDlg::ShowCoordinates(double longitude, double latitude)
{
    longitude_->setText(QString::number(longitude, 'f', 6));
    latitude_->setText(QString::number(latitude, 'f', 6));
}

void CPoiEditDlg::ToggleExpand()
{
    expanded_ = !expanded_;
    expand_->setText(expanded_ ? U("▲") : U("▼"));
    details_->setVisible(expanded_);
    if (handlers_.expand)
        handlers_.expand(expanded_);
}

void CPoiEditDlg::OnMapPoint(double longitude, double latitude)
{
    pick_->setChecked(false);
    ShowCoordinates(longitude, latitude);
}
