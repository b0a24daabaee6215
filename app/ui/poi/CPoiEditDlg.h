#pragma once
// The form above the list of points of interest: a search box, and below it (when expanded) the
// name, the coordinates and the type of one point with the buttons that add, change and delete
// it, pick its position on the map and redraw the points on the map. The form stores nothing
// itself: each button reads the fields and calls the handler its tab window gave it.

#include <QWidget>

#include <functional>
#include <string>

class PoiRegistry;
class QComboBox;
class QLineEdit;
class QPushButton;

class CPoiEditDlg : public QWidget {
    Q_OBJECT
public:
    // Heights of the form, collapsed (the search row only) and expanded.
    static constexpr int kCollapsedHeight = 35;
    static constexpr int kExpandedHeight = 170;

    struct Handlers {
        std::function<void(bool expanded)> expand;
        std::function<void()> add;
        std::function<void()> modify;
        std::function<void()> remove;
        std::function<void(const QString& text)> search;
        // The "地图选取" box was pressed on (true) or off.
        std::function<void(bool on)> pickOnMap;
        std::function<void()> refreshMap;
    };

    explicit CPoiEditDlg(QWidget* parent = nullptr);
    ~CPoiEditDlg() override;
    void SetHandlers(Handlers handlers) { handlers_ = std::move(handlers); }

    // The types of the registry, sorted by name, each with its id.
    void FillTypeCombo(const PoiRegistry& registry);
    void ClearTypeCombo();
    // The selected type's id, empty when none is selected.
    std::string GetTypeId() const;
    // Selects the first type with this id; none has it: the selection stays.
    void SelectType(const std::string& typeId);

    // The fields as numbers and text. False when a coordinate is not a number in range: the
    // operator is told which, and the caller stops (a change with the old coordinate would be
    // saved without the operator noticing).
    bool ReadValues(QString& name, double& longitude, double& latitude) const;
    void ShowValues(const QString& name, double longitude, double latitude);
    void ShowCoordinates(double longitude, double latitude);

    // Button "▼"/"▲": inverts the expanded flag and tells the tab window.
    void ToggleExpand();
    bool IsExpanded() const { return expanded_; }
    // A position picked on the map: the box goes off, the coordinates take the point.
    void OnMapPoint(double longitude, double latitude);

    QLineEdit* SearchEdit() const { return search_; }
    QLineEdit* NameEdit() const { return name_; }
    QLineEdit* LongitudeEdit() const { return longitude_; }
    QLineEdit* LatitudeEdit() const { return latitude_; }
    QComboBox* TypeCombo() const { return types_; }
    QPushButton* ExpandButton() const { return expand_; }
    QPushButton* PickButton() const { return pick_; }
    QPushButton* Button(int id) const;

private:
    void Run(const std::function<void()>& handler) const;

    Handlers handlers_;
    bool expanded_ = false;
    QLineEdit* search_ = nullptr;
    QPushButton* expand_ = nullptr;
    QWidget* details_ = nullptr;
    QLineEdit* name_ = nullptr;
    QLineEdit* longitude_ = nullptr;
    QLineEdit* latitude_ = nullptr;
    QComboBox* types_ = nullptr;
    QPushButton* pick_ = nullptr;
};

// A coordinate field's text as degrees: false for anything but a finite number in [-limit, limit]
// (blanks around it allowed); the decimal point whatever the locale.
bool ParseCoordinate(const QString& text, double limit, double& degrees);
