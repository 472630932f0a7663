#pragma once
// Report sections every scripted run writes, whatever the scene: the stored settings, the
// currencies and what the UI shows.
namespace carsandbox {

// "prefs": {key: value} of the stored settings when the report is written (after the run's
// final save). "currency": {asset name: balance} of every currency loaded. "ui": the views
// shown and the visible labels' texts by object path.
void AddRunReportSections();

}  // namespace carsandbox
