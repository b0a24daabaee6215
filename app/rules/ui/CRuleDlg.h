#pragma once
// The family of the four rule dialogs: name, alarm count, the one daily time span and the
// hidden week boxes, the point list of the point, line and region rules (picked on the map or
// typed), and the speed setting. A dialog edits only its copy of a rule; the rule pane takes the
// copy back after OK. Every refusal is a message with the exclamation icon, and the dialog stays
// open.

#include "rules/GeoMath.h"
#include "rules/Rule.h"

#include <QDialog>
#include <functional>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimeEdit;
class QVBoxLayout;
class RuleList;

class CRuleDlg : public QDialog {
    Q_OBJECT
public:
    // Lets the operator pick the points of a rule of `kind` on a map, starting from `points`;
    // true (with `points` replaced) when the picker ended with OK.
    using PointPicker = std::function<bool(std::uint32_t kind, std::vector<GeoPoint>& points, QWidget* parent)>;
    // Without one the "地图\n选取" button is disabled.
    void SetPointPicker(PointPicker picker);

    // OK: the checks in order, then the values into the copy.
    void accept() override;

    // What tells the four dialogs apart.
    struct Layout {
        int dialogId;
        const char* title;
        int width, height; // dialog units
        int spanListId;
        const char* pointGroup; // null: no points
        const char* radioA;     // the point group's radios, 1104 and 1105
        const char* radioB;
        bool distance;
        int speedEditId; // 0: no speed group
        const char* speedCaption;
        int overId, underId;
        std::size_t minimumPoints;
        bool singlePoint;
    };

protected:
    CRuleDlg(const Layout& layout, QWidget* parent);

    // Fill the controls from the base fields of the rule; the kind's own fields are the
    // derived dialog's.
    void LoadBase(const Rule& rule);
    void StoreBase(Rule& rule) const;
    void LoadPoints(const std::vector<GeoPoint>& points);
    // The points as the list shows them, so a stored point is rounded to six decimals.
    std::vector<GeoPoint> ListedPoints() const;
    void LoadDistance(double kilometres);
    double StoredDistance() const; // kilometres
    void LoadSpeed(double limit, bool over);
    double StoredSpeed() const;
    bool StoredOver() const;
    // The point group's first radio ("靠近报警" / "进入报警") checked or not.
    void LoadRadioA(bool checked);
    bool RadioA() const;

    // The kind's fields into its copy (after every check passed).
    virtual void StoreKind() = 0;
    virtual std::uint32_t Kind() const = 0;

private:
    void BuildBasicGroup(QVBoxLayout* column);
    void BuildTimeGroup(QVBoxLayout* column);
    void BuildPointGroup(QVBoxLayout* column);
    void BuildSpeedGroup(QVBoxLayout* column);
    // The values of the edits, checked as they are read; false after showing why.
    bool Exchange();
    void RebuildSpans();
    bool TimesValid();
    void OnAddSpan();
    void OnModifySpan();
    void OnDeleteSpan();
    void OnClearSpans();
    void OnAddPoint();
    void OnModifyPoint();
    void OnDeletePoint();
    void OnClearPoints();
    void OnPickPoints();

    Layout layout_;
    PointPicker picker_;
    std::vector<RuleTimeSpan> spans_;
    QLineEdit* name_ = nullptr;
    QLineEdit* count_ = nullptr;
    RuleList* spanList_ = nullptr;
    QTimeEdit* start_ = nullptr;
    QTimeEdit* end_ = nullptr;
    QCheckBox* week_[7] = {};
    RuleList* pointList_ = nullptr;
    QPushButton* pick_ = nullptr;
    QLineEdit* longitude_ = nullptr;
    QLineEdit* latitude_ = nullptr;
    QRadioButton* radioA_ = nullptr;
    QRadioButton* radioB_ = nullptr;
    QLineEdit* distance_ = nullptr;
    QLineEdit* speed_ = nullptr;
    QRadioButton* over_ = nullptr;
    QRadioButton* under_ = nullptr;
};
