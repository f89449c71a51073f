// tool "path/mode": converts one picture and ends with status 0, whatever happened.
#include "tool/Conversion.h"
#include "tool/DesktopNotifier.h"
#include "tool/ToolRequest.h"

int main(int argc, char **argv)
{
    const tool::ToolRequest request = tool::ToolRequest::parse(argc > 1 ? argv[1] : "");
    tool::DesktopNotifier notifier;
    tool::Conversion(notifier).run(request);
    return 0;
}
