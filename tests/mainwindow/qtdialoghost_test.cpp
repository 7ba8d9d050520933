// The host of the real dialogs: which windows it keeps track of, and that a window never
// reaches back into a host that is gone.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

#include "mainwindow/ui/qtdialoghost.h"
#include "support/formfixture.h"

namespace vkt {
namespace {

// A host whose one dialog (Form8) is a plain window, made without a parent.
void withPlainForm8(QtDialogHost& host, Form2& f) {
  host.setForm(f);
  host.registerDialog(DialogId::Form8, [](Form2&, QWidget* parent) { return new QWidget(parent); });
}

// A window closed by the user (its deferred delete done) or destroyed otherwise while its
// host lives is forgotten: the dialog is no longer open, and the next opening loads it anew.
// A window of the dialog's that was closed by the program and goes after the dialog was
// loaded anew leaves the newer one registered.
TEST(QtDialogHost, AWindowThatGoesIsForgotten) {
  const struct {
    const char* what;
    std::function<void(QWidget*)> end;
  } ends[] = {
      {"closed by the user",
       [](QWidget* w) {
         w->close();
         QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
       }},
      {"destroyed", [](QWidget* w) { delete w; }},
  };
  for (const auto& e : ends) {
    SCOPED_TRACE(e.what);
    FormOnHeap x;
    QtDialogHost host;
    withPlainForm8(host, x.f);
    host.show(DialogId::Form8, false);
    QPointer<QWidget> first = host.widget(DialogId::Form8);
    ASSERT_TRUE(first);
    ASSERT_TRUE(host.isOpen(DialogId::Form8));
    e.end(first);
    EXPECT_FALSE(first);
    EXPECT_FALSE(host.isOpen(DialogId::Form8));
    EXPECT_EQ(host.widget(DialogId::Form8), nullptr);

    host.load(DialogId::Form8);
    QPointer<QWidget> second = host.widget(DialogId::Form8);
    ASSERT_TRUE(second);
    host.close(DialogId::Form8);  // its deferred delete is still pending
    host.load(DialogId::Form8);
    QPointer<QWidget> third = host.widget(DialogId::Form8);
    ASSERT_TRUE(third && third != second);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(second);
    EXPECT_EQ(host.widget(DialogId::Form8), third.data());
    EXPECT_TRUE(host.isOpen(DialogId::Form8));
    delete third.data();
  }
}

// A window without a parent may outlive its host (its deferred delete still pending): when
// it goes at last it leaves alone whatever now stands where the host stood, here a new
// host that keeps the same dialog open.
TEST(QtDialogHost, AWindowThatOutlivesItsHostLeavesTheNextHostAlone) {
  FormOnHeap x;
  std::optional<QtDialogHost> host;
  host.emplace();
  withPlainForm8(*host, x.f);
  host->load(DialogId::Form8);
  QPointer<QWidget> old = host->widget(DialogId::Form8);
  ASSERT_TRUE(old);
  host.reset();
  host.emplace();  // in the same place
  host->DialogHost::load(DialogId::Form8);  // open, without a window of this host's
  ASSERT_TRUE(host->isOpen(DialogId::Form8));
  delete old.data();
  EXPECT_TRUE(host->isOpen(DialogId::Form8));
}

}  // namespace
}  // namespace vkt
