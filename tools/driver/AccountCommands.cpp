#include "driver/Driver.h"
#include "engine/io/Clipboard.h"
#include "engine/io/Files.h"
#include "engine/ui/Label.h"

// Hand what one installation shows to another, through a file: the text of a label, or the clipboard.
DRIVER_COMMAND(SaveText, "save-text NODE FILE") {
    const std::vector<Ref<Node>> nodes = driver.FindAll(arguments[0]);
    const Ref<Label> label = nodes.empty() ? nullptr : nodes.front()->GetComponentInChildren<Label>();
    if (!label) throw DriverError("no label shows there");
    if (!Files::Write(arguments[1], label->Text())) throw DriverError("cannot write " + arguments[1]);
}

DRIVER_COMMAND(SaveClipboard, "save-clipboard FILE") {
    if (!Files::Write(arguments[0], Clipboard::Text())) throw DriverError("cannot write " + arguments[0]);
}
