#pragma once

#include <QPainter>
#include <QWidget>

#include <functional>

// The print preview behind the report viewers: one A4 portrait sheet, the
// whole page, read-only. It lives with the tools that only some commands use
// (see app/ToolsModule.h): the print support is loaded when a sheet is first
// shown or printed, not at every start.
namespace SheetPreview {

// A preview named "CRViewer1", fitted to its width, that paints its page with
// `paint`; nullptr when the preview cannot be made (the reason goes to the
// log).
QWidget* create(QWidget* parent, std::function<void(QPainter&)> paint);

enum class Action { Refresh, FitWidth, FitPage, ZoomIn, ZoomOut };
// Paints the page again, or changes how it is fitted or enlarged.
void act(QWidget* preview, Action action);

} // namespace SheetPreview
