// The test harness arrives here.
namespace harness_placeholder {
int unused = 0;
}
