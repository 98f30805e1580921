#pragma once

class QWidget;

// Gives every field under `root` the label beside it as buddy, so a screen reader names the field
// by its label (and the label's "&" key reaches it) instead of by the group box around it. A label
// is the one just before the field in its layout: the cell to its left in a grid, the label of a
// form row, the widget before it in a row. A field that has a name or a label already keeps it.
void LabelFieldsForReaders(QWidget *root);
