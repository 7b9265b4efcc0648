// Stand-ins for the main window's strip windows and tool panel until they
// are built, under their final names: each is an empty window of the size
// and place the main window gives it, painted with its own name so that a
// look at the main window shows the layout. The commit that builds a real
// one deletes its stand-in here.
#pragma once

#include <cstdint>

#include "ui/shell/placeholder_strip_widget.h"

class TSynthWindow : public TPlaceholderStrip {
    Q_OBJECT
  public:
    explicit TSynthWindow(QWidget* owner);
};

class TOffscreenWindow : public TPlaceholderStrip {
    Q_OBJECT
  public:
    explicit TOffscreenWindow(QWidget* owner);
};

class TPianoWindow : public TPlaceholderStrip {
    Q_OBJECT
  public:
    explicit TPianoWindow(QWidget* owner);
};

class TToolWindow : public TPlaceholderStrip {
    Q_OBJECT
  public:
    explicit TToolWindow(QWidget* owner);
};

class TTitleWindow : public TPlaceholderStrip {
    Q_OBJECT
  public:
    explicit TTitleWindow(QWidget* owner);
};

// The chord-sheet host below the tool panel.
class Tcsdummy : public TPlaceholderStrip {
    Q_OBJECT
  public:
    explicit Tcsdummy(QWidget* owner);
};

// The tool panel across the top of the main window.
class TJVToolPanel : public TPlaceholderStrip {
    Q_OBJECT
  public:
    explicit TJVToolPanel(QWidget* owner);

    // Creates the panel on the main window's client area, at its saved mode.
    static void installPanel(QWidget* clientArea);
    // The panel's height in the current screen mode (0 normal, 1 minimal).
    static int32_t heightOfScreenMode();
    static int32_t getScreenMode();
    // The area below the panel, where the docked windows go.
    static int32_t dedicatedWindowTop();
    static int32_t dedicatedWindowHeight();
    // Lays the panel out across the client area again.
    static void conformResize(bool force);
    // The panel; none until it is installed or after the window closes.
    static TJVToolPanel* instance;
};
