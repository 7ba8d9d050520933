/*
 * Maps command names to handlers in a table built once on first use. runCommand looks a name up
 * and runs the handler against the form. Toolbar keys are turned into command names through
 * toolButtons and then go through runCommand. Most entries are plain function pointers. The
 * lambdas pick the one-argument overload or add steps around the call.
 */
#include "mainwindow/commanddispatch.h"

#include <functional>
#include <map>

#include "commands/filecommands.h"
#include "curves/curvecommands.h"
#include "curves/curvecompare.h"
#include "curves/panelswitch.h"
#include "commands/pictureexport.h"
#include "editing/editcommands.h"
#include "editing/gaugecorrection.h"
#include "editing/gaugeswap.h"
#include "editing/lsedit.h"
#include "export/excelexport.h"
#include "export/wordreport.h"
#include "instrument/iccardimport.h"
#include "instrument/transfer.h"
#include "commands/conversioncommand.h"
#include "loadsteps/conversion.h"
#include "loadsteps/tableviews.h"
#include "mainwindow/dialogcommands.h"
#include "mainwindow/menutree.h"
#include "records/appendfile.h"
#include "records/newtest.h"
#include "records/opendatafile.h"
#include "records/quit.h"
#include "records/savedatafile.h"

namespace vkt::form2 {

namespace {

using Handler = std::function<void(Form2&)>;

const std::map<QString, Handler>& handlers() {
  // A function-local static, so the map is built once, on the first lookup. souDat, MenuAssemble
  // and hzcjB have two overloads, so their lambdas select the form-only one, which measures the
  // screen itself.
  static const std::map<QString, Handler> table = {
      {"MenuNewproject", MenuNewproject_Click},
      {"openFile",
       [](Form2& f) {
         // A test read from a file shows from its top-left cell, wherever the last one was scrolled.
         const unsigned before = f.fg2.revision();
         // The grid revision is compared before and after the call. The view scrolls home only
         // when the open changed the grid and set a data file path, so a cancelled open keeps the
         // scroll position.
         openFile_Click(f);
         if (f.fg2.revision() != before && !f.ws.dataFilePath.isEmpty()) f.fg2.scrollHome();
       }},
      {"MenuFileSave", [](Form2& f) { MenuFileSave_Click(f); }},
      {"aSave", aSave_Click},
      {"redYs", redYs_Click},
      {"menutoword", menutoword_Click},
      {"openFileExcel", openFileExcel_Click},
      {"MenuFileToWord", MenuFileToWord_Click},
      {"printview", printview_Click},
      {"printup", printup_Click},
      {"printSetup", printSetup_Click},
      {"MenuFileQuit", [](Form2& f) { MenuFileQuit_Click(f); }},
      {"proCtr", proCtr_Click},
      {"APPFILE", APPFILE_Click},
      {"cleamark", cleamark_Click},
      {"MenuEditInsertLine", MenuEditInsertLine_Click},
      {"MenuEditDeleteLine", MenuEditDeleteLine_Click},
      {"inserGr", inserGr_Click},
      {"delGr", delGr_Click},
      {"MenuEditInsertdat", MenuEditInsertdat_Click},
      {"MenuEditDeletedat", MenuEditDeletedat_Click},
      {"invwy", invwy_Click},
      {"wyxz", wyxz_Click},
      {"wyexch", wyexch_Click},
      {"appGri", appGri_Click},
      {"datTrans", datTrans_Click},
      {"Menuhand", Menuhand_Click},
      {"creT", creT_Click},
      {"Menupass", Menupass_Click},
      {"EngiSys", EngiSys_Click},
      {"Menureal", Menureal_Click},
      {"Canle", Canle_Click},
      {"MenuC", MenuC_Click},
      {"souDat", [](Form2& f) { souDat_Click(f); }},
      {"MenuAssemble", [](Form2& f) { MenuAssemble_Click(f); }},
      {"hzcjB", [](Form2& f) { hzcjB_Click(f); }},
      {"menudxzz", menudxzz_Click},
      {"menudata", menudata_Click},
      {"spLitys", spLitys_Click},
      {"curys", curys_Click},
      {"MenuQScurve", MenuQScurve_Click},
      {"MenuSLgQcurve", MenuSLgQcurve_Click},
      {"MenuSLgtcurve", MenuSLgtcurve_Click},
      {"sba", sba_Click},
      {"MenulgQcurve", MenulgQcurve_Click},
      {"CLOSECURVE", CLOSECURVE_Click},
      {"genbmp", genbmp_Click},
      {"qjd", qjd_Click},
      {"REDAICCARD", REDAICCARD_Click},
      {"RDHXZ", RDHXZ_Click},
      {"RDHXZ2", RDHXZ2_Click},
      {"MenuHelpTopic", MenuHelpTopic_Click},
      {"MenuHelpAbout", MenuHelpAbout_Click},
  };
  return table;
}

}  // namespace

bool runCommand(Form2& f, const QString& name) {
  const auto& table = handlers();
  auto it = table.find(name);
  // An unknown name runs nothing and returns false.
  if (it == table.end()) return false;
  it->second(f);
  return true;
}

void Toolbar1_ButtonClick(Form2& f, const QString& key) {
  // The first button with a matching key wins. An unknown key, or a command missing from the
  // table, does nothing, because runCommand's result is ignored.
  for (const ToolButtonDef& b : toolButtons()) {
    if (key != QLatin1String(b.key)) continue;
    runCommand(f, QString::fromLatin1(b.command));
    return;
  }
}

}  // namespace vkt::form2
