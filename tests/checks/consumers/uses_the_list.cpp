#include <point_list/point_list.h>

int main() {
  P points[] = {{1, 2}, {3, 4}, {5, 6}};
  List list;
  ListInit(list);
  for (P& point : points) {
    LInSert(list, &point);  // the list keeps the pointer; the point stays ours
  }
  const P unwanted = {3, 4};
  P* point = nullptr;
  for (int more = LFirst(list, point); more != 0; more = LNext(list, point)) {
    if (PComp(*point, unwanted) == 0) {
      LRemove(list);  // takes out (3,4); the walk goes on with (5,6)
    }
  }
  for (int more = LFirst(list, point); more != 0; more = LNext(list, point)) {
    ShowP(*point);  // (1,2), then (5,6)
  }
  return LCount(list) == 2 ? 0 : 1;
}
