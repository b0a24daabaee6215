#pragma once
// The tab of the point-of-interest types: the type form above a one-row-per-type list. Changes go
// through the edits like the points'; after each the types-changed listener refills the point
// form's type box. No type change touches the map.

#include <QWidget>

#include <functional>
#include <string>

class CPoiTypeEditDlg;
class PoiEdits;
class QListWidget;
class QListWidgetItem;

class CPoiTypeTabWnd : public QWidget {
    Q_OBJECT
public:
    CPoiTypeTabWnd(PoiEdits& edits, std::string mapFolder, QWidget* parent = nullptr);
    ~CPoiTypeTabWnd() override;

    void SetTypesChanged(std::function<void()> listener) { typesChanged_ = std::move(listener); }

    void ReloadList();
    void ClearList();
    void AddType();
    void EditType();
    void DeleteType();
    void ShowSelected();

    CPoiTypeEditDlg* Form() const { return form_; }
    QListWidget* List() const { return list_; }
    QListWidgetItem* RowOf(const std::string& typeId) const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Changed();

    PoiEdits& edits_;
    CPoiTypeEditDlg* form_ = nullptr;
    QListWidget* list_ = nullptr;
    std::function<void()> typesChanged_;
};
