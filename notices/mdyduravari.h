/*
 * A framed notice with fixed text, and a global pointer for it.
 */
#pragma once

#include "notices/framednotice.h"

class TmdyDuravari : public TFramedNotice {
    Q_OBJECT
public:
    explicit TmdyDuravari(TForm *owner = nullptr);
};

extern TmdyDuravari *mdyDuravari;
