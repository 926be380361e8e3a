// The command line arrives here.
namespace app_placeholder {
int unused = 0;
}
