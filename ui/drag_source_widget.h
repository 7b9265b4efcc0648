// Files dragged out of the program to another one: a drag of their addresses
// that returns when the drop has ended.
#pragma once

#include <QObject>
#include <memory>
#include <string>
#include <vector>

class QMimeData;
class Tbmp;

class TDnDsource : public QObject {
    Q_OBJECT
  public:
    explicit TDnDsource(QObject* owner);
    ~TDnDsource() override;

    std::vector<std::string> Files;
    // The picture shown while dragging; none after creation.
    std::unique_ptr<Tbmp> dragBMP;
    // What the drag carries: the files as local addresses (new, for the caller).
    QMimeData* makeMimeData() const;
    // The drop action the target took (Qt::IgnoreAction when none); the
    // controller is not used.
    int Execute(void* dragController = nullptr);
};
