// The QObjects alive in the program, counted through Qt's own hooks into the birth and death of
// every object, which tools such as debuggers use: for tests that something leaves nothing
// behind. Only a shared Qt exports the hooks; a static one keeps them to itself.
#pragma once

#include <QObject>
#include <QtGlobal>

#ifndef QT_STATIC
extern "C" Q_DECL_IMPORT quintptr qtHookData[];

class LiveObjects
{
public:
    LiveObjects()
    {
        counting = this;
        qtsAdd = reinterpret_cast<Hook>(qtHookData[AddQObject]);
        qtsRemove = reinterpret_cast<Hook>(qtHookData[RemoveQObject]);
        qtHookData[AddQObject] = reinterpret_cast<quintptr>(&born);
        qtHookData[RemoveQObject] = reinterpret_cast<quintptr>(&died);
    }
    ~LiveObjects()
    {
        qtHookData[AddQObject] = reinterpret_cast<quintptr>(qtsAdd);
        qtHookData[RemoveQObject] = reinterpret_cast<quintptr>(qtsRemove);
        counting = nullptr;
    }
    LiveObjects(const LiveObjects &) = delete;
    LiveObjects &operator=(const LiveObjects &) = delete;

    // Born since the count began, less those that died since.
    long long count() const { return live; }

private:
    enum { AddQObject = 3, RemoveQObject = 4 };
    using Hook = void (*)(QObject *);

    static void born(QObject *object)
    {
        ++counting->live;
        if (counting->qtsAdd)
            counting->qtsAdd(object);
    }
    static void died(QObject *object)
    {
        --counting->live;
        if (counting->qtsRemove)
            counting->qtsRemove(object);
    }

    static inline LiveObjects *counting = nullptr;
    long long live = 0;
    Hook qtsAdd = nullptr, qtsRemove = nullptr;
};
#endif
