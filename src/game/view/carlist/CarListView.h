#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "core/IUpdateable.h"
#include "ui/KButton.h"
#include "ui/KPanel.h"
#include "ui/list/HorizontalDirectionList.h"
#include "view/carlist/BigCarSelectButton.h"

class CarDefinition;
class TrackModel;

// The scrolling column of the player's cars: a first row that opens the
// shop's car tab, then one row per car. The owner decides what a selection
// does; a car the track excludes cannot be chosen.
class CarListView : public KPanel, public IUpdateable {
 public:
  static constexpr const char* BUY_CARS_ID = "goshopbuycars";
  static constexpr const char* ROW_ID_PREFIX = "selectcar.";
  using SelectCB = std::function<void(BigCarSelectButton&)>;
  using CarSource = std::function<std::vector<std::shared_ptr<CarDefinition>>()>;

  // A width or height of 0 takes 33 % of the window width / 84 % of its height.
  CarListView(SelectCB selectCB, std::shared_ptr<TrackModel> track, double width = 0, double height = 0);

  // A null source keeps the one given before.
  void initForCars(CarSource source = nullptr);
  // Marks the car's row (unless excluded) and unmarks the others; false when
  // the car's row is excluded.
  bool markButtonSelected(const std::shared_ptr<CarDefinition>& car);
  void update(double) override {}
  void dispose() override;

  const std::vector<BigCarSelectButtonPtr>& rows() const { return _rows; }
  const KButtonPtr& buyCarsButton() const { return _buyCars; }

  // The player's cars in the order of the player's car ids; ids without a
  // loaded car are skipped.
  static std::vector<std::shared_ptr<CarDefinition>> ownCars();

 private:
  void onRowPressed(KButton& press);

  double _w, _h;
  SelectCB _selectCB;
  std::shared_ptr<TrackModel> _track;
  CarSource _source;
  std::shared_ptr<HorizontalDirectionList> _list;
  KButtonPtr _buyCars;
  std::vector<BigCarSelectButtonPtr> _rows;
};

using CarListViewPtr = std::shared_ptr<CarListView>;
