#pragma once

#include "common/messages.h"

// The real message boxes, with Portuguese buttons ("Sim", "Não", "OK").
class MessageBoxes final : public MessageService {
public:
    void information(const QString& text) override;
    bool confirm(const QString& text) override;
    void warning(const QString& text) override;
    void notice(const QString& text) override;
    void error(const QString& text) override;
};
