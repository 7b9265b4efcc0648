// A drop-down list (no typing) that reports every change of its selected
// index, whether the user or the code made it.
#pragma once

#include <QComboBox>
#include <functional>

class TComboDrop : public QComboBox {
    Q_OBJECT
  public:
    explicit TComboDrop(QWidget* owner);
    // Selects by code, then reports through `OnSetIndex`.
    void SetItemIndex(int index);

    std::function<void(QObject* sender)> OnSetIndex;
};
