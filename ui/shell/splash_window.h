// The splash: a borderless, always-on-top picture shown while the program
// starts, faded out once the main window is up. Closing it starts the slow
// start-up after the first paint.
#pragma once

#include <QImage>
#include <QPointer>
#include <QTimer>
#include <cstdint>

#include "ui/code_built_dialog.h"

inline constexpr uint32_t TRANSPARENT_COLOR = 0xFF00FF;

class TSplashForm : public TxForm {
    Q_OBJECT
  public:
    explicit TSplashForm(const QImage& picture);
    QImage bmp;
};

class TSplashJV {
  public:
    // Decides the safe modes, then shows the splash unless it is switched off.
    static void runDialog();
    // Posts the start signal once, then fades the splash out over fadeOutMS
    // (closes it at once for 0).
    static void closeDialog(int32_t fadeOutMS);
    // The one splash, or none.
    static TSplashJV* def;

    TSplashJV();
    ~TSplashJV();
    TSplashJV(const TSplashJV&) = delete;
    TSplashJV& operator=(const TSplashJV&) = delete;

    bool loadImage();
    void defaultImage();
    void createSplashWindow(int w, int h);
    void startTimer(int32_t fadeOutMS);
    void CloseWindow();
    void setAlpha(uint8_t value);
    void paintWindow();
    void callbackTimer();

    TSplashForm* formWindow() const { return form; }
    uint8_t alpha() const { return AlphaBlendValue; }
    bool fading() const { return tmr.isActive(); }

  private:
    QPointer<TSplashForm> form;
    QImage bmp;
    QTimer tmr;
    float fadeAmount = 0;
    uint8_t AlphaBlendValue = 255;
};
