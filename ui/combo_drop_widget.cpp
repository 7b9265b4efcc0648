#include "ui/combo_drop_widget.h"

TComboDrop::TComboDrop(QWidget* owner) : QComboBox(owner) {
    setEditable(false);
    // `activated` comes only from the user, once per selection.
    connect(this, &QComboBox::activated, this, [this] {
        if (OnSetIndex) {
            OnSetIndex(this);
        }
    });
}

void TComboDrop::SetItemIndex(int index) {
    setCurrentIndex(index);
    if (OnSetIndex) {
        OnSetIndex(this);
    }
}
