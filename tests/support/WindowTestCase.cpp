#include "support/WindowTestCase.h"

namespace orvane::test {

void WindowTestCase::createWindows(const std::function<void(WindowFixture&)>& prepare)
{
    w = nullptr;
    f.reset();   // the windows of the last start go before the new ones come
    f = std::make_unique<WindowFixture>();
    if (prepare)
        prepare(*f);
    f->create();
    w = f->form1.get();
}

void WindowTestCase::cleanup()
{
    w = nullptr;
    f.reset();
}

}  // namespace orvane::test
