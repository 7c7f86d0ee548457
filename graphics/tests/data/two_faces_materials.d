# materials of the reader fixtures

fixture_red    (
	 SHININESS 	32
	 DIFFUSE   	0.75 	 0.125 	 0.125 	 1
	 AMBIENT   	0.25 	 0.0625 	 0.0625 	 1
	 SPECULAR  	0.5 	 0.5 	 0.5 	 1
) 

fixture_blue    (
	 SHININESS 	8
	 DIFFUSE   	0.125 	 0.25 	 0.875 	 1
	 AMBIENT   	0.0625 	 0.125 	 0.25 	 1
	 SPECULAR  	0.25 	 0.25 	 0.25 	 1
) 

